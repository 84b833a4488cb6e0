#pragma once
// A caption element: one line of text, transparent unless highlighted.
#include "menubar/ElementView.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace dovivur {

class CaptionView : public ElementView {
 public:
  explicit CaptionView(QWidget* parent) : ElementView(parent) {}
  void setCaption(const QString& text, const QFont& font, const QColor& foreColor, const QColor& backColor,
                  bool opaque, Qt::Alignment alignment);
  // The colour the text is drawn in: its own, unless it is highlighted on a background
  // it cannot be read on.
  QColor textColor() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  QFont font_;
  QColor foreColor_;
  QColor backColor_;
  bool opaque_ = false;
  Qt::Alignment alignment_ = Qt::AlignLeft;
};

}  // namespace dovivur

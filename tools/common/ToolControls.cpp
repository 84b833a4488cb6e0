/*
 * Builds the parts shared by tool windows: the fixed-size window, its text boxes, buttons and
 * labels, an open dialog and a message for a failed write. Each control is created with its
 * parent, which owns it in Qt's way, then named and placed in twips. The two file-name functions
 * work as a pair through a property kept on the text box itself.
 */
#include "tools/common/ToolControls.h"

#include "platform/FileNames.h"
#include "platform/Fonts.h"
#include "platform/Services.h"

#include <QPalette>

namespace tools::mp3ui {

QFont designFont() { return platform::defaultControlFont(); }

QWidget* fixedWindow(platform::FormWidget* w, const QString& caption, int widthTwips, int heightTwips) {
  w->setWindowTitle(caption);
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  w->setClientSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
  // Frozen only after the client area has its size; the other way round the window would be locked
  // at its earlier size.
  w->setFixedSize(w->size());
  w->setFont(designFont());
  return w->client();
}

bool showMp3Open(shell::CommonDialog& d) {
  d.CancelError = true;
  d.Flags = shell::dlgflags::HideReadOnly;
  d.Filter = "Mp3(*.mp3)|*.mp3";
  d.FilterIndex = 2;
  return d.ShowOpen();
}

void ShowOutputFailure(const QString& path) {
  platform::msgBox("Unable to write " + platform::shownFileName(path) + "!", platform::mb::Exclamation);
}

QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   int height) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  QPalette p = box->palette();
  p.setColor(QPalette::Base, QColor(0, 0, 0));
  p.setColor(QPalette::Text, QColor(0, 255, 255));
  box->setPalette(p);
  platform::placeTwips(box, left, top, width, height);
  return box;
}

namespace {
constexpr char kHeldName[] = "heldFileName";
}  // namespace

void setFileNameText(QLineEdit* box, const QString& name) {
  // The held name goes in before the text, because setText can signal a change and a listener
  // calling fileNameText must find the new name.
  box->setProperty(kHeldName, name);
  box->setText(platform::shownFileName(name));
}

QString fileNameText(const QLineEdit* box) {
  const QString held = box->property(kHeldName).toString();
  // Comparing with the shown form detects an edit without tracking keystrokes: a differing text is
  // returned as it stands, and typing the shown text back yields the held name again.
  return !held.isEmpty() && box->text() == platform::shownFileName(held) ? held : box->text();
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height, const QString& tip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  if (!tip.isEmpty()) b->setToolTip(tip);
  platform::placeTwips(b, left, top, width, height);
  return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
              int height) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  platform::placeTwips(l, left, top, width, height);
  return l;
}

}  // namespace tools::mp3ui

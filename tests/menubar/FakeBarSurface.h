#pragma once
// A surface for the bar engine with fixed text metrics and scripted image lists, so every
// number of the layout can be checked without a display.
#include "menubar/BarEngine.h"

#include <QImage>
#include <QSize>
#include <map>
#include <memory>
#include <vector>

namespace bar_testing {

class FakeImageList final : public dovivur::ImageListAccess {
 public:
  explicit FakeImageList(std::vector<QImage> pictures) : pictures_(std::move(pictures)) {}
  std::optional<QImage> ListImage(int index) const override {
    if (index < 1 || index > static_cast<int>(pictures_.size())) return std::nullopt;
    return pictures_[index - 1];
  }

 private:
  std::vector<QImage> pictures_;
};

class FakeBarSurface final : public dovivur::BarSurface {
 public:
  double width = 149;
  double height = 259;
  double textHeight = 13;    // of every font
  double charWidth = 6;      // a caption is this wide per character
  std::map<QString, std::vector<QImage>> imageLists;
  std::vector<double> widthRequests;
  dovivur::MousePointer pointer = dovivur::MousePointer::Default;
  dovivur::BarEngine* engine = nullptr;  // receives the resize a width request causes

  // An image list of count square pictures of the given size.
  void addImageList(const QString& name, int count, int size) {
    std::vector<QImage> pictures;
    for (int i = 0; i < count; ++i) {
      QImage picture(size, size, QImage::Format_ARGB32);
      picture.fill(qRgb(i * 10, 0, 0));
      pictures.push_back(picture);
    }
    imageLists[name] = pictures;
  }

  double ScaleWidth() const override { return width; }
  double ScaleHeight() const override { return height; }
  dovivur::TextSize captionSize(const QString& text, const dovivur::StdFont&) const override {
    return {charWidth * text.size(), textHeight};
  }
  double TextHeight(const QString&, const dovivur::StdFont&) const override { return textHeight; }
  dovivur::StdFont standardFont() const override { return dovivur::StdFont{QStringLiteral("Standard Sans"), 9}; }
  std::unique_ptr<dovivur::ImageListAccess> findImageList(const QString& name) const override {
    auto it = imageLists.find(name);
    if (name.isEmpty() || it == imageLists.end()) return nullptr;
    return std::make_unique<FakeImageList>(it->second);
  }
  void setControlWidth(double pixels) override {
    widthRequests.push_back(pixels);
    width = pixels;
    if (engine) engine->UserControl_Resize();
  }
  void setMousePointer(dovivur::MousePointer value) override { pointer = value; }
};

// A bar on a fake surface, sized by its host, with an image list "ImageList1" of 32-pixel icons.
struct BarOnFakeSurface {
  FakeBarSurface surface;
  std::unique_ptr<dovivur::BarEngine> bar;

  explicit BarOnFakeSurface(int iconSize = 32) {
    surface.addImageList(QStringLiteral("ImageList1"), 14, iconSize);
    bar = std::make_unique<dovivur::BarEngine>(surface);
    surface.engine = bar.get();
    bar->ImageSource(QStringLiteral("ImageList1"));
  }

  // The host sizes the control.
  void resize(double width, double height) {
    surface.width = width;
    surface.height = height;
    bar->UserControl_Resize();
  }

  // Pages 2 and 3 on top of the built-in page, page 3 left open.
  void addTwoPages() {
    bar->AddPage(QStringLiteral("Tools"), QStringLiteral("Images Page"));
    bar->AddPage(QStringLiteral("Standard"), QStringLiteral("Dovozad Standard"));
  }

  void addItems(std::int16_t page, int count) {
    for (int i = 1; i <= count; ++i)
      bar->AddItem(QStringLiteral("Item %1").arg(i), page, QStringLiteral("Tip %1").arg(i),
                   static_cast<std::int16_t>(i));
  }

  const dovivur::BarElements& e() const { return bar->elements(); }
};

}  // namespace bar_testing

// A program of someone else's that hosts the side menu bar from an installed Dovivur: it
// fills the bar, clicks an item and a header, and prints what the bar reported.
#include <dovivur/Dovivur.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace {

// Both events go straight to the target and are handled before sendEvent returns, so this works
// without an event loop. The held set is the state after each event: left button on the press,
// nothing on the release.
void click(QWidget* target) {
  const QPoint at(2, 2);
  for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                   std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  // ImageSource refers to the list by this same name below. Its three pictures serve the image
  // numbers 1 to 3 given to AddItem, counted from 1 although the loop counts from 0.
  auto* images = new dovivur::ImageList(&window, "Pictures");
  for (int i = 0; i < 3; ++i) {
    QPixmap picture(32, 32);
    picture.fill(QColor(80 * i, 120, 200));
    images->Add(picture);
  }
  QString error;
  dovivur::oBar* bar = dovivur::loadBar(&window, &error);
  if (!bar) {
    std::printf("no bar: %s\n", qPrintable(error));
    return 1;
  }
  bar->ImageSource("Pictures");
  bar->widget()->setGeometry(0, 0, 150, 260);
  bar->onItemClick([](std::int16_t& page, std::int16_t& item, std::int16_t&) {
    std::printf("item %d of page %d\n", item, page);
  });
  bar->onPageClick([](std::int16_t& newpage, std::int16_t& oldpage) {
    std::printf("page %d after page %d\n", newpage, oldpage);
  });
  // The returned number is passed on to AddItem and CurrentPage, so nothing here assumes how many
  // pages the bar starts with.
  const int tools = bar->AddPage("Tools", "The tools");
  bar->AddItem("Encoder", static_cast<std::int16_t>(tools), "Encode", 1);
  bar->AddItem("Tagger", static_cast<std::int16_t>(tools), "Tag", 2);
  bar->AddItem("Decoder", static_cast<std::int16_t>(tools), "Decode", 3);
  window.resize(300, 300);
  window.show();
  bar->CurrentPage(static_cast<std::int16_t>(tools));
  std::printf("%d pages, %d items\n", bar->Pagecount(), bar->ItemCount());

  // The bar's parts are reached by object name, which exist for the page opened above.
  QWidget* second = bar->widget()->findChild<QWidget*>("lblIcon2");
  QWidget* firstHeader = bar->widget()->findChild<QWidget*>("lblPage1");
  if (!second || !firstHeader) {
    std::printf("the bar shows no second item or first header\n");
    return 1;
  }
  // The item comes first, since the header click can change the page and with it the items.
  click(second);
  click(firstHeader);
  return 0;
}

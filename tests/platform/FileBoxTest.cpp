// The real file box, driven by keys as a user would: Qt's box cannot list names that are
// not UTF-8, so it names them below the list, follows the user into other folders, and
// takes such a name typed as it is shown.
#include "platform/FileNames.h"
#include "platform/Services.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

void makeFile(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  ::close(fd);
}

void press(QWidget* to, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(to, &up);
}

// The box lists folders on a thread of its own: let it catch up, as a user's pauses do.
void settle() {
  QEventLoop wait;
  QTimer::singleShot(300, &wait, &QEventLoop::quit);
  wait.exec();
}

void type(QWidget* to, const QString& text) {
  for (const QChar c : text) press(to, 0, c);
  settle();
}

// Runs step on the box once it is open; the box's own loop keeps running meanwhile.
void whenBoxOpens(std::function<void(QFileDialog*)> step) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
    auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    poll->deleteLater();
    step(box);
  });
  poll->start(20);
}

TEST(FileBox, NamesWhatItCannotListInEveryFolderAndTakesThemTypedAsShown) {
  QTemporaryDir tmp;
  const QByteArray root = QFile::encodeName(tmp.path());
  ASSERT_EQ(::mkdir(root + "/plain", 0755), 0);
  ASSERT_EQ(::mkdir(root + "/odd", 0755), 0);
  makeFile(root + "/plain/a.wav");
  makeFile(root + "/odd/caf\xe9.wav");
  makeFile(root + "/odd/b.wav");

  platform::FileRequest r;
  r.title = "Open";
  r.initialDir = tmp.path() + "/plain";
  r.filters = {"Wave File (*.wav)"};
  r.mustExist = true;

  QString noteInPlain, noteInOdd;
  bool noteShownInPlain = true, noteShownInOdd = false;
  whenBoxOpens([&](QFileDialog* box) {
    auto* note = box->findChild<QLabel*>("Unlisted");
    auto* name = box->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(note && name);
    noteShownInPlain = !note->isHidden();
    noteInPlain = note->text();
    // Into the other folder by a path pasted into the name line.
    name->setFocus();
    name->setText(tmp.path() + "/odd/");
    settle();
    QMetaObject::invokeMethod(box, "accept");  // what Return does on the name line
    settle();
    noteShownInOdd = !note->isHidden();
    noteInOdd = note->text();
    type(name, QString::fromUtf8("caf\xc3\xa9.wav"));
    QMetaObject::invokeMethod(box, "accept");
  });
  const auto services = platform::makeQtServices();
  const std::optional<platform::FileAnswer> a = services->fileDialog->ask(r);

  EXPECT_FALSE(noteShownInPlain) << noteInPlain.toStdString();
  EXPECT_TRUE(noteShownInOdd);
  EXPECT_TRUE(noteInOdd.contains(QString::fromUtf8("caf\xc3\xa9.wav"))) << noteInOdd.toStdString();
  EXPECT_FALSE(noteInOdd.contains("b.wav")) << "a name the box lists is not named again";
  ASSERT_TRUE(a && a->files.size() == 1);
  EXPECT_EQ(platform::encodeFileName(a->files.first()), root + "/odd/caf\xe9.wav");
  // Qt cannot remove a name it cannot list.
  ::unlink(root + "/odd/caf\xe9.wav");
}

}  // namespace

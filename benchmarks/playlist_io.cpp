// Long lists in the skinned player, shown as users see it:
// - reading a full list file (PlRead) and writing it back (WritePL), against the floor
//   of reading and writing the same bytes in this process;
// - "add folder" of 1,000 to 8,000 files, which must grow linearly and take under 0.2 s
//   for 8,000;
// - one Delete in a full list of 32,765 entries, which must take under 5 ms.
// Each figure is the time until the window has shown the change (its pending layout and
// paint events handled).
#include "BenchSupport.h"
#include "BenchWindows.h"
#include "platform/Form.h"
#include "platform/Services.h"
#include "player/Playlist.h"
#include "player/Redaze.h"
#include "player/skin/SkinFace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

QString folder;  // the temporary folder, with its trailing "/"

bench::ScriptedDialogs* answer = nullptr;

QString listPath() { return folder + "lists/big.m3u"; }

// A list as collections are: relative entries under the list's folder, and some
// elsewhere on the disc.
bool makeList(int entries) {
  QByteArray text;
  for (int i = 0; i < entries; ++i) {
    if (i % 4 == 3) text += "/srv/music/Other Artist " + QByteArray::number(i % 97) + "/Track_" + QByteArray::number(i) + ".mp3\r\n";
    else text += "Artist " + QByteArray::number(i % 211) + "/Album " + QByteArray::number(i % 13) + "/" +
                 QByteArray::number(i % 20 + 1) + " - Some_Song_Title_" + QByteArray::number(i) + ".mp3\r\n";
  }
  QFile f(listPath());
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A tree of files folders deep: 100 files to a folder, nested three to a level.
QString makeTree(int files) {
  const QString root = folder + QStringLiteral("tree%1/").arg(files);
  for (int i = 0; i < files; ++i) {
    const int dir = i / 100;
    const QString sub = root + QStringLiteral("Artist %1/Album %2/").arg(dir / 3).arg(dir % 3);
    if (i % 100 == 0) QDir().mkpath(sub);
    QFile f(sub + QStringLiteral("%1 - Song_Title_%2.mp3").arg(i % 100 + 1, 2, 10, QChar('0')).arg(i));
    if (!f.open(QIODevice::WriteOnly)) return {};
  }
  return root;
}

player::Redaze& window() { return platform::form<player::Redaze>(); }

// Until the window has shown what changed.
void settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

void clearList() {
  window().PlClear();
  settle();
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = bench::iterations(argc, argv);
  QTemporaryDir temp;
  folder = temp.path() + "/";
  QDir().mkpath(folder + "lists");
  bench::useFolders(folder, argv[0]);
  QApplication app(argc, argv);
  answer = &bench::useServices();
  player::SkinFace::install();
  player::Redaze& r = window();
  r.show();
  settle();

  // Reading and writing a full list against the same bytes read and written.
  if (!makeList(player::kListFileLimit)) return 1;
  const QString written = folder + "lists/written.m3u", copied = folder + "lists/copied.m3u";
  std::vector<double> readMs, readFloor, readRatio, writeMs, writeFloor, writeRatio;
  for (int i = 0; i < runs; ++i) {
    clearList();
    QElapsedTimer t;
    t.start();
    r.PlRead(listPath());
    settle();
    readMs.push_back(msSince(t));
    if (r.PlPath.ListCount() != player::kListFileLimit) {
      std::fprintf(stderr, "the list did not load whole\n");
      return 1;
    }
    t.start();
    QFile in(listPath());
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    readFloor.push_back(msSince(t));
    readRatio.push_back(readMs.back() / readFloor.back());

    t.start();
    r.WritePL(written);
    writeMs.push_back(msSince(t));
    QFile back(written);
    const QByteArray out = back.open(QIODevice::ReadOnly) ? back.readAll() : QByteArray();
    t.start();
    QSaveFile save(copied);
    if (!save.open(QIODevice::WriteOnly) || save.write(out) != out.size() || !save.commit()) return 1;
    writeFloor.push_back(msSince(t));
    writeRatio.push_back(writeMs.back() / writeFloor.back());
  }
  std::printf("%d entries, %lld bytes\n", player::kListFileLimit, static_cast<long long>(QFile(listPath()).size()));
  std::printf("ROW|reading a %d-entry M3U into the shown player (PlRead)|%.1f ms|reading its bytes %.1f ms|%.1f / %.1f|"
              "report|-\n",
              player::kListFileLimit, bench::medianOf(readMs), bench::medianOf(readFloor), bench::minOf(readRatio),
              bench::medianOf(readRatio));
  std::printf("ROW|writing it back (WritePL)|%.1f ms|writing its bytes %.1f ms|%.1f / %.1f|report|-\n",
              bench::medianOf(writeMs), bench::medianOf(writeFloor), bench::minOf(writeRatio),
              bench::medianOf(writeRatio));

  // "Add folder": the time per file must not grow with the count.
  const int sizes[] = {1000, 2000, 4000, 8000};
  std::vector<double> medians;
  for (int files : sizes) {
    answer->folder = makeTree(files);
    if (answer->folder.isEmpty()) return 1;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
      clearList();
      QElapsedTimer t;
      t.start();
      r.handle([&] { r.AddFromDir(); });
      settle();
      ms.push_back(msSince(t));
      if (r.PlPath.ListCount() != files) {
        std::fprintf(stderr, "add folder gave %d entries for %d files\n", r.PlPath.ListCount(), files);
        return 1;
      }
    }
    medians.push_back(bench::medianOf(ms));
    std::printf("add folder of %d files: %.1f ms (min %.1f), %.1f us a file\n", files, medians.back(), bench::minOf(ms),
                medians.back() * 1000 / files);
  }
  const double growth = (medians[3] / 8000) / (medians[0] / 1000);
  // Quadratic growth would make it 8 times; sorting each folder's names adds a little.
  const bool linear = growth < 2.0;
  std::printf("ROW|\"add folder\" of 1,000 / 2,000 / 4,000 / 8,000 files, player shown|%.0f / %.0f / %.0f / %.0f ms|"
              "linear|per-file cost x%.2f from 1,000 to 8,000|linear, < 200 ms for 8,000|%s\n",
              medians[0], medians[1], medians[2], medians[3], growth,
              linear && medians[3] < 200 ? "met" : "MISSED");

  // One Delete in a full list.
  clearList();
  makeList(32765);
  r.PlRead(listPath());
  settle();
  QWidget* box = r.face().playlistBox();
  std::vector<double> deleteMs;
  for (int i = 0; i < std::max(runs, 5) * 4; ++i) {
    r.PlNames.setListIndex(16000 + i * 7);
    settle();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QElapsedTimer t;
    t.start();
    QApplication::sendEvent(box, &press);
    settle();
    deleteMs.push_back(msSince(t));
  }
  std::printf("one Delete: list now %d entries\n", r.PlNames.ListCount());
  bench::limitRow("one Delete in a 32,765-entry list, player shown", deleteMs, "one row", 5, "ms");
  r.unload();
  return 0;
}

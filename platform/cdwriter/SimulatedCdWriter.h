#pragma once
// A CD writer without hardware: one writer that burns its "disc" as a BIN/CUE image at a
// path given when it is made, on a thread of its own, with the events of a real write.
// In test mode it reads every track and reports as usual but writes no image, as a
// drive's simulated write leaves the disc blank.
#include "platform/cdwriter/CdWriter.h"

#include <atomic>
#include <memory>
#include <thread>

namespace platform::cdwriter {

class SimulatedCdWriter : public CdWriter {
  Q_OBJECT
 public:
  // cuePath: the CUE sheet to write; the BIN file lies beside it with the same base name.
  explicit SimulatedCdWriter(QString cuePath);
  // A writer that puts each disc into the folder under the next free name: disc1.cue
  // with disc1.bin, then disc2.cue, and so on.
  static std::unique_ptr<SimulatedCdWriter> inFolder(const QString& folder);

  // The CUE sheet the next write makes (empty in a folder whose names are all taken).
  QString nextImage() const;
  ~SimulatedCdWriter() override;

  // The script.
  bool layerPresent = true;  // false: Init fails as without the pass-through layer
  int writerCount = 1;       // how many identical image writers it offers
  std::int16_t suitedDriver = SessionAtOnce;

  // What the program's process priority was last set to (the process is not touched).
  int priorityClass = 1;
  // How many writes ended with the tray opened.
  std::atomic<int> ejects{0};

 protected:
  bool openLayer() override { return layerPresent; }
  QStringList findWriters() override;
  std::int16_t driverFor(int index) override;
  bool startWrite(WriteJob job) override;
  void applyProcessPriority(int priorityClass) override { this->priorityClass = priorityClass; }

 private:
  void run(WriteJob job, QString cuePath);

  QString cuePath_;
  QString folder_;  // set: each disc gets the next free name here
  std::thread worker_;
  std::atomic<bool> cancel_{false};
};

}  // namespace platform::cdwriter

// The MPEG frame header and ID3v1 readers: on the bytes, and on a file holding them
// (the stream, its frame walk and the information control).
#include "FuzzSupport.h"
#include "platform/mp3info/Id3v1.h"
#include "platform/mp3info/Mp3Info.h"
#include "platform/mp3info/MpegHeader.h"
#include "platform/mp3info/MpegStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::init();
  const QByteArray bytes = fuzzing::bytesOf(data, size);
  if (size >= 4) (void)platform::mp3info::parseFrameHeader(data);
  (void)platform::mp3info::id3v2Size(bytes.left(10));
  (void)platform::mp3info::findFirstFrame(bytes, bytes.size());
  if (size >= 128) (void)platform::mp3info::decodeId3v1(bytes.right(128));
  const QString path = fuzzing::writeInput("song.mp3", bytes);
  const platform::mp3info::MpegStream first = platform::mp3info::readMpegStream(path);
  (void)platform::mp3info::measureMpegStream(path, first);
  auto info = platform::mp3info::makeInfoControl();
  if (info->open(path) == 0) {
    (void)info->layer();
    (void)info->frequency();
    (void)info->bitRate();
  }
  return 0;
}

/*
 * Holds one process-wide factory for CD readers; createReader asks it, or makes a CdioReader while
 * it is empty.
 */
#include "platform/cdreader/CdReader.h"

#include "platform/cdreader/CdioReader.h"

namespace platform::cdreader {

namespace {
ReaderFactory& factory() {
  static ReaderFactory f;
  return f;
}
}  // namespace

void setReaderFactory(ReaderFactory f) { factory() = std::move(f); }

std::unique_ptr<CdReader> createReader() {
  if (factory()) return factory()();
  return std::make_unique<CdioReader>();
}

}  // namespace platform::cdreader

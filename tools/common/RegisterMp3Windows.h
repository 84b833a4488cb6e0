#pragma once

namespace tools {

// Registers the MP3 encoder, the MP3 decoder and the MP3 tag editor with the main
// window's dispatch.
void RegisterMp3Windows();

}  // namespace tools

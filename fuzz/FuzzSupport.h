#pragma once
// What every fuzz target shares: a QApplication on the offscreen platform, the fake
// services of the tests (message boxes answer at once, nothing is started), and a
// scratch program folder that the inputs are written into.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Sets everything up once per process; safe to call again.
void init();
// The bytes of one input.
QByteArray bytesOf(const std::uint8_t* data, std::size_t size);
// Writes the input under name in the program folder and gives its path.
QString writeInput(const QString& name, const QByteArray& bytes);
// Forgets the messages shown so far, so they do not pile up over a long run.
void forgetMessages();

}  // namespace fuzzing

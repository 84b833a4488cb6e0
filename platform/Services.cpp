/*
 * Holds the one set of services in force and the short forms that use it. The first call of
 * services builds the Qt set unless another was installed before.
 */
#include "platform/Services.h"

#include <cstdlib>

namespace platform {

namespace {
std::unique_ptr<Services>& current() {
  static std::unique_ptr<Services> s;
  return s;
}
}  // namespace

Services& services() {
  auto& s = current();
  if (!s) s = makeQtServices();
  return *s;
}

// The old set is destroyed here, so references taken from services earlier must not be used
// afterwards.
void installServices(std::unique_ptr<Services> s) { current() = std::move(s); }

int msgBox(const QString& prompt, int style, const QString& title) {
  return services().messageBox->show(prompt, style, title.isEmpty() ? programTitle() : title);
}

QString inputBox(const QString& prompt, const QString& title, const QString& initial) {
  // A cancelled box and an empty answer both come back as an empty string.
  return services().inputBox->ask(prompt, title.isEmpty() ? programTitle() : title, initial).value_or(QString());
}

void endProgram(int code) {
  services().programEnd->endNow(code);
  std::abort();  // endNow never returns
}

QString programTitle() { return QStringLiteral("Dovozad"); }

}  // namespace platform

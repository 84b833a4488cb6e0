/*
 * Holds the one set of services and routes the windows' short calls to it. The set sits in a
 * static slot, which services() fills with the Qt backends on first use unless installServices
 * came earlier. File and folder answers pass through recoverFileName on their way back to the
 * caller.
 */
#include "platform/Services.h"

#include "platform/FileNames.h"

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

// Destroys the previous set, so references taken from services() before this call must not be used
// afterwards.
void installServices(std::unique_ptr<Services> s) { current() = std::move(s); }

std::optional<FileAnswer> FileDialogService::ask(const FileRequest& request) {
  std::optional<FileAnswer> a = askBox(request);
  if (a)
    for (QString& f : a->files) f = recoverFileName(f);
  return a;
}

std::optional<QString> FileDialogService::browseFolder(const QString& title, const QString& startDir) {
  std::optional<QString> folder = browseBox(title, startDir);
  if (folder) *folder = recoverFileName(*folder);
  return folder;
}

int msgBox(const QString& prompt, int style, const QString& title) {
  return services().messageBox->show(prompt, style, title.isEmpty() ? programTitle() : title);
}

QString inputBox(const QString& prompt, const QString& title, const QString& initial) {
  // A cancelled box reads the same as an empty entry here.
  return services().inputBox->ask(prompt, title.isEmpty() ? programTitle() : title, initial).value_or(QString());
}

void endProgram(int code) {
  services().programEnd->endNow(code);
  std::abort();  // endNow never returns
}

QString programTitle() { return QStringLiteral("Dovozad"); }

}  // namespace platform

#pragma once
// The script of a simulated control: results to give in place of its own rules, and
// members that raise an error, each by the member's name.
#include <QHash>
#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>

namespace platform::mp3enc {

struct SimulatedScript {
  QHash<QString, std::deque<std::int16_t>> results;
  QHash<QString, QString> errors;

  // Raises the member's scripted error, if it has one.
  template <class Error>
  void raiseIfScripted(const QString& member) const {
    if (errors.contains(member)) throw Error(errors.value(member).toStdString());
  }
  // The member's next scripted result, if any.
  std::optional<std::int16_t> next(const QString& member) {
    auto it = results.find(member);
    if (it == results.end() || it->empty()) return std::nullopt;
    const std::int16_t r = it->front();
    it->pop_front();
    return r;
  }
};

}  // namespace platform::mp3enc

/*
 * Adding an item reads its key as a number before storing: " 7" passes, "Page 7" returns 13, and a
 * key already present returns 457.
 */
#include "menubar/BarModel.h"

namespace dovivur {

int Items::Add(const QString& Name, std::int16_t Page, std::int16_t Icon, const QString& Tooltip, QString& sKey) {
  bool isNumber = false;
  const double number = sKey.trimmed().toDouble(&isNumber);
  if (!isNumber) return TypeMismatch;
  if (number == 0) sKey.clear();
  return KeyedCollection<dovivur::Item>::Add(dovivur::Item{Name, Page, Icon, Tooltip}, sKey) ? 0 : KeyAlreadyUsed;
}

}  // namespace dovivur

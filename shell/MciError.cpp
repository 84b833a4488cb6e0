#include "shell/MciError.h"

#include "platform/Services.h"

namespace shell {

QString MciErrorText(int number) {
  switch (number) {
    case 30257: return "Invalid device id.";
    case 30263: return "The device is not open or is not known.";
    case 30266: return "Error load media device driver.";
    case 30274: return "Action not available for this device.";
    case 30304: return "Invalid filename.";
    default:
      // A number that is not negative is written with a blank where its sign would be.
      return "Unknown error (" + QString(number < 0 ? "" : " ") + QString::number(number) + ").";
  }
}

void ShowMciError(int number) {
  // Straight to the service: this box's title is empty, not the program's title.
  platform::services().messageBox->show(MciErrorText(number), int(platform::mb::OKOnly) | platform::mb::Exclamation,
                                        QString());
}

}  // namespace shell

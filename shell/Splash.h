#pragma once
// The start-up window: a picture and a progress bar, shown while the suite starts.
#include "platform/Form.h"

class QProgressBar;
class QLabel;

namespace shell {

class Splash : public platform::Form {
 public:
  Splash();
  QProgressBar* Progress = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  void createControls(platform::FormWidget* w) override;
  void controlsDestroyed() override;
};

}  // namespace shell

#pragma once
// The gradient changer: eighteen preset pictures; a click paints that preset on the main
// window at once and stores its number for every window that applies stored presets.
#include "platform/Form.h"
#include "shell/Gradient.h"

#include <QStringList>
#include <array>

class QLabel;

namespace shell {

// The gradient sections the changer writes, in the order it writes them.
extern const std::array<const char*, 10> kChangerSections;

// What picture n (1 to 18) paints: its row of the preset table, except that picture 18
// paints pure blue fading to black in bands of 50.
Gradient ChangerGradient(int n);

class CC00 : public platform::Form {
 public:
  CC00();

  QLabel* Label1 = nullptr;
  std::array<QLabel*, 18> Image{};        // Image[n - 1] is Image<n>
  std::array<QLabel*, 18> NumberLabel{};  // "1" to "18" over the pictures' corners
  QLabel* lblGradient = nullptr;
  QLabel* lblChanger = nullptr;

  // A click on picture n.
  void Image_Click(int n);

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void controlsDestroyed() override;
};

}  // namespace shell

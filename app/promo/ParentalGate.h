// A question a young child cannot answer: a grown-up types a four-digit year of birth, and only
// an age of 18 to 87 (by calendar year) runs the guarded action. Lives on the persistent overlay,
// so every scene can put an action behind it: set `action`, then show the gate's object (or call
// Ask). Every hide forgets the action, so an old one can never run by accident.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/shell/GrownUpGate.h"
#include "engine/core/Engine.h"

namespace cb {
class Image;
class Text;
}  // namespace cb

class ParentalGate final : public GrownUpGate {
 public:
  using OnButtonClickDelegate = std::function<void()>;

  std::vector<cb::Text*> FieldYear;  // the four digit boxes, left to right
  std::string InputYear;
  bool isLoading = false;
  OnButtonClickDelegate action;
  bool DisbaleParentGate = false;

  // The backdrop on the gate's own object, and the dialog (its first child).
  cb::Image* backdrop() const;
  cb::GameObject* dialog() const;

  // Sets the action and shows the gate.
  void Ask(OnButtonClickDelegate guarded) override;

  void FillFieldYear(int num);
  void Undo();
  void Close();
  bool VerifyInput() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClearInput();
  cb::Routine Answer(bool pass);
};

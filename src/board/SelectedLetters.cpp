#include "board/SelectedLetters.h"

namespace Lexilink {

void SelectedLetters::SetSelectedLetters(const std::string& letters, engine::Color color) {
    (void)letters;
    (void)color;
}
void SelectedLetters::SetCorrect() {}
void SelectedLetters::SetExtraWord(engine::Element* target) { (void)target; }
void SelectedLetters::SetWrong() {}
void SelectedLetters::SetAlreadyFound() {}

}  // namespace Lexilink

#pragma once

// Positions whose caption follows the kind of the return (PIT-36 or PIT-37): besides each
// calculation, the caption changes as soon as the kind is chosen, so that a return shows the
// wording of its kind before its first calculation. A return of no kind has the parts of a
// PIT-36 and shows their wording.

#include <string_view>

namespace vimo {

class TFormNode;

namespace pitskala_nodes {

class TOpisWgRodzaju {
public:
    virtual void UstawOpisRodzaju(bool APit37) = 0;

protected:
    ~TOpisWgRodzaju() = default;
};

// The advance words of a row: "Należna zaliczka, …" on a PIT-36, "Zaliczka pobrana …" on a
// PIT-37.
std::u16string_view SlowaZaliczki(bool APit37);

// Sets the caption of every such position of the return's own parts (not of its annexes).
void UstawOpisyRodzaju(TFormNode* AForm, bool APit37);

} // namespace pitskala_nodes
} // namespace vimo

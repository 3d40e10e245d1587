#pragma once

// The set-level generators live in a family above every form they read, so the forms that
// change what the generators read reach them through the set, by class name.

namespace vimo {

class TFormNode;

// Marks the generators of the set around ANode to run again (an annex list changed).
void PrzeliczGeneratorZestawu(TFormNode* ANode);

} // namespace vimo

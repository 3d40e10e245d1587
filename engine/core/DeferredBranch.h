#pragma once

// A place a tree keeps for a branch it makes when first needed. The place stands among its
// parent's children where the branch will stand, and the branch takes the node numbers kept for
// it, so that whatever walks the tree by child places or by numbers meets the branch as if it had
// been made with the tree. A walk that goes by child places (the field maps) asks the place to
// make its branch; a walk that needs every node (a search by path) makes every branch first.

#include "engine/core/FormNode.h"

#include <functional>
#include <vector>

namespace vimo {

// A place is a system node without children: the walks that look for places ask only such nodes.
class TMiejsceGalezi : public TFormNode {
public:
    template <class... A>
    explicit TMiejsceGalezi(TFormNode* AParent, A&&... args)
        : TFormNode(AParent, std::forward<A>(args)...) {
        SetSysObject(true);
    }
    // Whether ANode may be a place (the cast is asked only then).
    static bool MozeBycMiejscem(const TFormNode& ANode) noexcept {
        return ANode.SysObject() && ANode.ChildCount() == 0;
    }
    // Makes the branch in this place and answers it; the place is gone afterwards.
    virtual TFormNode* UtworzGalaz() = 0;
    // What is to follow once the branch is made, whoever makes it (a field map registers the
    // parts of its rows that add nodes to the branch), in the order given.
    void PoUtworzeniu(std::function<void()> AFn) { FPoUtworzeniu.push_back(std::move(AFn)); }
    // Taken by the maker of the branch, which runs them once the branch stands in the place.
    std::vector<std::function<void()>> WezPoUtworzeniu() { return std::move(FPoUtworzeniu); }

private:
    std::vector<std::function<void()>> FPoUtworzeniu;
};

// Makes every branch kept for later right under the form ARoot (where a form keeps them), in
// the order of its children; the forms below it (annexes of a return) are left as they are.
void UtworzOdlozoneGalezie(TFormNode& ARoot);

} // namespace vimo

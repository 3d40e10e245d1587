#pragma once

// Whole-tree XML helpers over the node operations SaveToNode / LoadBranchFromNode: a branch as
// an XML text and back, all or nothing (a damaged text raises PolishError and leaves the
// branch as it was).

#include <cstdint>
#include <string>

namespace vimo {

class TFormNode;

// The branch (with attachments) as an indented XML document, UTF-8.
std::string SaveBranchToXmlText(TFormNode& ANode, bool pSaveAttachments = true);
// The reduced form used by the conversion of a set.
std::string SaveBranchToXmlTextConvert(TFormNode& ANode, bool pSaveAttachments = true);
// Loads the document element of the text into the branch with the number offset pOfset.
void LoadBranchFromXmlText(TFormNode& ANode, const std::string& AXmlText, int32_t pOfset = 0);
void LoadBranchFromFile(TFormNode& ANode, const std::string& pFileName, int32_t pOfset = 0);

} // namespace vimo

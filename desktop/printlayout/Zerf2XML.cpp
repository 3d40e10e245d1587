/*
 * Parses an XML text into a pugixml document and walks it with one shared cursor, FActualNode.
 * CheckXML or CheckXMLText must run first, as they load the document and place the cursor.
 * GetNextNode steps through the elements in document order, and FindNode, GetNodeByID and
 * GetNodeByName search by calling it repeatedly. FindNode leaves the cursor on its result, while
 * the two GetNodeBy searches put it back. The walking and GetNodeBy methods report "nothing found"
 * by setting their output texts to "-1".
 */
#include "desktop/printlayout/Zerf2XML.h"

#include "desktop/printlayout/Zerf2Params.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <sstream>

namespace vimo::zerf2 {

std::u16string NodeNameOf(pugi::xml_node node) {
    return utf8ToUtf16(node.name());
}

// A missing attribute and an empty one both give an empty text; only present tells them apart.
std::u16string AttributeText(pugi::xml_node node, const char* name, bool* present) {
    pugi::xml_attribute a = node.attribute(name);
    if (present)
        *present = static_cast<bool>(a);
    return a ? utf8ToUtf16(a.value()) : std::u16string();
}

bool TZerf2XMLParser::CheckXML(const TStrings& xmlStrings) {
    std::u16string text;
    for (const auto& line : xmlStrings) {
        text += line;
        text += u"\r\n";
    }
    return CheckXMLText(text);
}

bool TZerf2XMLParser::CheckXMLText(const std::u16string& text) {
    std::string utf8 = utf16ToUtf8(text);
    if (utf8.starts_with("\xEF\xBB\xBF"))
        utf8.erase(0, 3);
    // Loading destroys the old tree, so the cursor into it is dropped first; after a parse error
    // it stays empty.
    FActualNode = {};
    FEncodingString.clear();
    FTwoDeclarations = false;
    const pugi::xml_parse_result r =
        FDocument.load_buffer(utf8.data(), utf8.size(),
                              pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    // A text with no element at all has no root: the reader reports that, not a parse error.
    if (r.status == pugi::status_no_document_element)
        return true;
    // The reported position counts bytes of the UTF-8 form, not characters of the text passed in.
    if (!r)
        throw PolishError(utf8ToUtf16(std::string(r.description())) + u" (pozycja " +
                          utf8ToUtf16(std::to_string(r.offset)) + u")");
    int declarations = 0;
    for (pugi::xml_node n = FDocument.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_declaration)
            ++declarations;
    FTwoDeclarations = declarations > 1;
    // With a declaration the cursor starts on it, and the first GetNextNode answers the root
    // element. Without one it starts on the root, and the first step goes to the root's first
    // child element.
    FActualNode = FDocument.first_child();
    if (FActualNode && FActualNode.type() == pugi::node_declaration) {
        std::u16string content;
        // Rebuild the declaration's attributes as text, such as version="1.0" encoding="utf-8",
        // for GetXMLStrings to write back.
        for (pugi::xml_attribute a : FActualNode.attributes())
            content += (content.empty() ? u"" : u" ") + utf8ToUtf16(a.name()) + u"=\"" +
                       utf8ToUtf16(a.value()) + u"\"";
        FEncodingString = content;
    }
    return true;
}

// Splits the selection at commas and slashes and looks for the parts one after another, ignoring
// case. Each part is searched in document order from where the previous one was found, so it need
// not be a child of that node. A part naming the root answers the root at once.
pugi::xml_node TZerf2XMLParser::FindNode(const std::u16string& select) {
    std::vector<std::u16string> path;
    std::u16string part;
    for (char16_t c : select) {
        if (c == u',' || c == u'/') {
            path.push_back(toUpperPl(part));
            part.clear();
        } else {
            part += c;
        }
    }
    path.push_back(toUpperPl(part));

    FActualNode = FDocument.document_element();
    if (!FActualNode)
        return {};
    const std::u16string rootName = toUpperPl(NodeNameOf(FActualNode));
    for (const auto& p : path)
        if (p == rootName)
            return FActualNode;
    for (const auto& p : path) {
        std::u16string name, id, name2;
        do
            GetNextNode(name, id, name2);
        while (name != u"-1" && toUpperPl(name) != p);
        // After a miss the cursor is on the root again, so the next part is searched from the top,
        // and a miss on the last part answers the root.
        if (name == u"-1")
            FActualNode = FDocument.document_element();
    }
    if (FActualNode == FDocument.document_element() && !FActualNode.first_child())
        return {};
    return FActualNode;
}

// Moves the cursor one element on in document order: first child, else next sibling, else the next
// sibling of the nearest ancestor that has one. In <r><a><b/></a><c/></r> the step after b is c.
void TZerf2XMLParser::GetNextNode(std::u16string& nodeName, std::u16string& nodeID,
                                  std::u16string& nodeName2) {
    auto end = [&] { nodeName = nodeID = nodeName2 = u"-1"; };
    pugi::xml_node docElement = FDocument.document_element();
    pugi::xml_node n = FActualNode;
    if (!n) {
        end();
        return;
    }
    pugi::xml_node next;
    pugi::xml_node child = n.first_child();
    // Only the very first child is checked, so an element that starts with text is treated as a
    // leaf and its inner elements are passed over.
    if (child && child.type() == pugi::node_element) {
        next = child;
    } else {
        for (pugi::xml_node c = n; c && c != docElement; c = c.parent()) {
            pugi::xml_node s = c.next_sibling();
            while (s && s.type() != pugi::node_element)
                s = s.next_sibling();
            if (s) {
                next = s;
                break;
            }
            if (c.parent() == docElement || !c.parent() || c.parent().type() == pugi::node_document)
                break;
        }
    }
    if (!next) {
        // At the end the cursor returns to the root, so a further call starts the walk again;
        // loops must stop at "-1".
        FActualNode = docElement;
        end();
        return;
    }
    FActualNode = next;
    nodeName = nodeName2 = NodeNameOf(next);
    nodeID = AttributeText(next, "ID");
}

// Stays on the same level. At the last sibling the cursor does not move, unlike GetNextNode, which
// wraps to the root.
void TZerf2XMLParser::GetNextSibling(std::u16string& nodeName, std::u16string& nodeID,
                                     std::u16string& nodeText) {
    pugi::xml_node s = FActualNode ? FActualNode.next_sibling() : pugi::xml_node();
    while (s && s.type() != pugi::node_element)
        s = s.next_sibling();
    if (!s) {
        nodeName = nodeID = nodeText = u"-1";
        return;
    }
    FActualNode = s;
    nodeName = NodeNameOf(s);
    nodeID = AttributeText(s, "ID");
    std::u16string text;
    nodeText.clear();
    // Line feeds are removed from the text, so a value broken over several lines comes back as
    // one.
    if (NodeValue(s, text))
        for (char16_t c : text)
            if (c != u'\n')
                nodeText += c;
}

void TZerf2XMLParser::GetNodeByID(const std::u16string& nodeID, bool startAtBegin,
                                  std::u16string& nodeText, std::u16string& nodeName) {
    // GetNextNode moves the shared cursor, so it is saved here and restored on both outcomes.
    const pugi::xml_node saved = FActualNode;
    if (startAtBegin)
        FActualNode = FDocument.document_element();
    nodeText = nodeName = u"-1";
    const std::u16string wanted = toUpperPl(nodeID);
    std::u16string name, id, name2;
    // The step comes before the comparison, so the starting node itself, even the root, is not
    // tested. The first match in document order wins.
    for (GetNextNode(name, id, name2); name != u"-1"; GetNextNode(name, id, name2)) {
        if (toUpperPl(id) != wanted)
            continue;
        nodeName = name;
        std::u16string text;
        nodeText = NodeValue(FActualNode, text) ? text : std::u16string();
        break;
    }
    FActualNode = saved;
}

void TZerf2XMLParser::GetNodeByName(const std::u16string& nodeName, bool startAtBegin,
                                    std::u16string& nodeText, std::u16string& nodeID) {
    const pugi::xml_node saved = FActualNode;
    if (startAtBegin)
        FActualNode = FDocument.document_element();
    nodeText = nodeID = u"-1";
    const std::u16string wanted = toUpperPl(nodeName);
    std::u16string name, id, name2;
    for (GetNextNode(name, id, name2); name != u"-1"; GetNextNode(name, id, name2)) {
        if (toUpperPl(name) != wanted)
            continue;
        // An empty ID means the element was found but has none; "-1" means no element matched.
        nodeID = id;
        std::u16string text;
        nodeText = NodeValue(FActualNode, text) ? text : std::u16string();
        break;
    }
    FActualNode = saved;
}

TStrings TZerf2XMLParser::GetXMLStrings() const {
    TStrings out;
    std::ostringstream s;
    // Writes only the cursor's node and what lies below it, without added indentation. The
    // declaration is put in front separately, and the result is a single list entry.
    if (FActualNode)
        FActualNode.print(s, "", pugi::format_raw);
    std::u16string text;
    if (!FEncodingString.empty())
        text = u"<?xml " + FEncodingString + u" ?>\r\n";
    out.push_back(text + utf8ToUtf16(s.str()));
    return out;
}

// Counts direct children of every kind, text nodes included; an empty cursor gives 0.
int32_t TZerf2XMLParser::NodeHasChilds() const {
    int32_t n = 0;
    for (pugi::xml_node c = FActualNode.first_child(); c; c = c.next_sibling())
        ++n;
    return n;
}

pugi::xml_node TZerf2XMLParser::NodeParent() const {
    pugi::xml_node p = FActualNode.parent();
    // For a direct child of the root the answer is empty, so climbing with this method stops below
    // the root.
    if (!p || p == FDocument.document_element())
        return {};
    return p;
}

void TZerf2XMLParser::SetFirstAsActualNode(std::u16string& nodeName) {
    pugi::xml_node c = FDocument.document_element().first_child();
    // With an empty root both the cursor and nodeName keep their old values.
    if (!c)
        return;
    FActualNode = c;
    nodeName = NodeNameOf(c);
}

} // namespace vimo::zerf2

#pragma once

// The engine's XML cursor over one parsed document: finding the root and walking the nodes in
// document order.

#include "desktop/printlayout/Zerf2Classes.h"

#include <pugixml.hpp>

#include <string>

namespace vimo::zerf2 {

class TZerf2XMLParser {
public:
    // Parses the whole text of the lines; a text that does not parse raises PolishError.
    bool CheckXML(const TStrings& xmlStrings);
    bool CheckXMLText(const std::u16string& text);

    pugi::xml_node FindNode(const std::u16string& select);
    void GetNextNode(std::u16string& nodeName, std::u16string& nodeID, std::u16string& nodeName2);
    void GetNextSibling(std::u16string& nodeName, std::u16string& nodeID, std::u16string& nodeText);
    void GetNodeByID(const std::u16string& nodeID, bool startAtBegin, std::u16string& nodeText,
                     std::u16string& nodeName);
    void GetNodeByName(const std::u16string& nodeName, bool startAtBegin, std::u16string& nodeText,
                       std::u16string& nodeID);
    TStrings GetXMLStrings() const;
    int32_t NodeHasChilds() const;
    pugi::xml_node NodeParent() const;
    void SetFirstAsActualNode(std::u16string& nodeName);

    pugi::xml_node ActualNode() const noexcept { return FActualNode; }
    void SetActualNode(pugi::xml_node node) noexcept { FActualNode = node; }
    const std::u16string& EncodingString() const noexcept { return FEncodingString; }
    pugi::xml_node DocumentElement() const { return FDocument.document_element(); }
    // The text starts with two XML declarations, as the definition writer of earlier versions
    // made it; such a text stores a font's style as one bit mask (bit n = style n).
    bool TwoDeclarations() const noexcept { return FTwoDeclarations; }

private:
    pugi::xml_document FDocument;
    pugi::xml_node FActualNode;
    std::u16string FEncodingString;
    bool FTwoDeclarations = false;
};

std::u16string NodeNameOf(pugi::xml_node node);
// The attribute's text, or empty with present = false when the node has none.
std::u16string AttributeText(pugi::xml_node node, const char* name, bool* present = nullptr);

} // namespace vimo::zerf2

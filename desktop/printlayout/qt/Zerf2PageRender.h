#pragma once

// Draws one page of a print definition, filled with a document's values, onto an image or into
// a PDF file: for checking the definitions and for screenshots.

#include "desktop/printlayout/Zerf2Formuls.h"

#include <QImage>
#include <QString>

namespace vimo::zerf2 {

// The page at a position of the definition's page list (0-based) at the given resolution, every
// layer shown; a null image for a page the definition does not have.
QImage RenderPageImage(TZerf2FormulDefinition& definition, int32_t pageIndex,
                       const std::u16string& documentID, int dpi);
// The same page as a one-page PDF file; false when the page is missing or the file can't be
// written.
bool RenderPagePdf(TZerf2FormulDefinition& definition, int32_t pageIndex,
                   const std::u16string& documentID, const QString& fileName);

} // namespace vimo::zerf2

#pragma once

// Draws a Windows or enhanced metafile into a box of a painter.

#include "base/graphics/MetaFile.h"

#include <QRectF>

#include <cstdint>
#include <vector>

class QPainter;

namespace vimo::widgets {

void PaintMetaPicture(QPainter& p, const TMetaPicture& picture, const QRectF& target);
// False (nothing drawn) for bytes the reader cannot read.
bool PaintMetaFile(QPainter& p, const std::vector<uint8_t>& bytes, const QRectF& target);

} // namespace vimo::widgets

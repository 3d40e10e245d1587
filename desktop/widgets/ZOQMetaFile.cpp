/*
 * Keeps a parsed metafile and paints it into a rectangle, recoloured when a colour map is set;
 * after a failed load it is empty and Draw paints nothing.
 */
#include "desktop/widgets/ZOQMetaFile.h"

#include "desktop/widgets/MetaFilePainter.h"
#include "platform/PolishError.h"

namespace vimo::widgets {

bool TZOQMetaFile::LoadFromBytes(const std::vector<uint8_t>& bytes) {
    try {
        FPicture = ReadMetaFile(bytes.data(), bytes.size());
        return true;
    } catch (const PolishError&) {
        FPicture.reset();
        return false;
    }
}

void TZOQMetaFile::Draw(QPainter& canvas, const QRect& rect) const {
    if (!FPicture)
        return;
    const QRectF target(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    if (!ColorConvArr) {
        PaintMetaPicture(canvas, *FPicture, target);
        return;
    }
    // The colours are mapped in a copy, so FPicture keeps its own and a later Draw can use another
    // map or none.
    TMetaPicture mapped = *FPicture;
    for (TMetaCommand& c : mapped.Commands) {
        c.Pen.Color = ColorConvArr->GetColor(c.Pen.Color);
        c.Brush.Color = ColorConvArr->GetColor(c.Brush.Color);
        c.TextColor = ColorConvArr->GetColor(c.TextColor);
    }
    PaintMetaPicture(canvas, mapped, target);
}

} // namespace vimo::widgets

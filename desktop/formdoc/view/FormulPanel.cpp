/*
 * Shows one page of a document as a widget: layout sources become elements, the elements are
 * placed through a scaler and then painted, directly or by way of a kept image. The document
 * reaches the panel through a data link whose callbacks build the page, clear it or refresh its
 * values. Building goes in steps counted by CreateCount, and painting first completes the steps
 * still open. A change of scale runs through applyScale and then recalculates elements and widget
 * size, while a turn is applied by the painter's transform. Code that changes how the page looks
 * has to drop the kept image or the affected part of it, unless keptLook records the change. Mouse
 * events go to the scroll box when there is one, otherwise they select and drag the panel.
 */
#include "desktop/formdoc/view/FormulPanel.h"

#include "base/graphics/Geometry.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/PolishError.h"

#include <QCursor>
#include <QHideEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vimo::formdoc {

namespace {

// Rounds to whole degrees first, so 89.6 counts as a quarter turn. 0 and 180 do not, since width
// and height keep their places there.
bool quarterTurn(double angle) {
    const long a = std::lround(angle);
    return a == 90 || a == 270 || a == -90 || a == -270;
}

} // namespace

TFormulPanel::TFormulPanel(QWidget* AOwner)
    : QWidget(AOwner), DataLink(std::make_unique<TDataLink>()) {
    // Without CreateFull this takes just the first building step, the sheet; the other elements
    // follow at the first paint.
    DataLink->OnDataActivate = [this](TDataLink*) { CreatePage(); };
    DataLink->OnDataDeactivate = [this](TDataLink*) { ClearPage(); };
    DataLink->OnDataChange = [this](TDataLink*) {
        if (Data)
            UpdateFieldValue(&Data->FieldList);
    };
    setAutoFillBackground(false);
    // Tells Qt that each paint covers the whole exposed area, so nothing is erased beforehand. The
    // fill with the Mid colour in paintEvent and in the kept image is what keeps this promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button are needed for the hand over field frames.
    setMouseTracking(true);
}

TFormulPanel::~TFormulPanel() {
    // The document holds a plain pointer to the link, which dies with this panel, so it is taken
    // off the document first.
    if (Data)
        Data->RemoveDataLink(DataLink.get());
    FormulElementList.DestroyElements();
}

// The elements point into the old document, so they are destroyed before Data changes. The new
// link is added last because adding it may already call CreatePage, which reads Data.
void TFormulPanel::SetFormulData(TFormulData* d) {
    if (d == Data)
        return;
    if (Data)
        Data->RemoveDataLink(DataLink.get());
    ClearPage();
    Data = d;
    if (Data)
        Data->AddDataLink(DataLink.get()); // builds the page when the document is active
}

void TFormulPanel::SetActivePage(int32_t v) {
    // The same page is skipped only if building has begun; after ClearPage the count is 0 and the
    // call builds it again.
    if (v == FActivePage && CreateCount > 0)
        return;
    ClearPage();
    FActivePage = v;
    CreatePage();
}

void TFormulPanel::ensureScaler() {
    if (!FScaler) {
        FScaler = CreateDeviceScaler(ScreenCaps(this), true, ScreenAspectRatio);
        applyScale();
    }
}

TScaler* TFormulPanel::Scaler() {
    ensureScaler();
    return FScaler.get();
}

// Always starts from the Org nominators, so repeated calls do not multiply up. At a quarter turn
// the factors change places, because the page's own horizontal then runs down the screen: scales
// 200 and 100 give X the 100. The result is cut to an integer, so 96 at 133 percent becomes 127.
void TFormulPanel::applyScale() {
    if (!FScaler)
        return;
    double sx = FScaleX, sy = FScaleY;
    if (quarterTurn(FAngle))
        std::swap(sx, sy);
    FScaler->SetNominatorX(static_cast<int32_t>(FScaler->OrgNominatorX * sx / 100));
    FScaler->SetNominatorY(static_cast<int32_t>(FScaler->OrgNominatorY * sy / 100));
}

void TFormulPanel::SetScaler(const TScaler* S) {
    if (!S) {
        // The elements were made with a pointer to this scaler, so they have to go before it does.
        ClearPage();
        FScaler.reset();
        return;
    }
    if (!FScaler)
        FScaler = std::make_unique<TScaler>();
    // The values are copied into the existing scaler instead of replacing it, because built
    // elements keep its address. StoreOrg comes after the copy and before applyScale, which
    // computes from the Org values.
    FScaler->SetNominatorX(S->NominatorX());
    FScaler->SetDenominatorX(S->DenominatorX());
    FScaler->SetNominatorY(S->NominatorY());
    FScaler->SetDenominatorY(S->DenominatorY());
    FScaler->Ax = S->Ax;
    FScaler->Ay = S->Ay;
    FScaler->AspectY = S->AspectY;
    FScaler->StoreOrg();
    applyScale();
    UpdatePage();
}

void TFormulPanel::UpdateScaler() {
    // An existing scaler is refreshed in place, for the elements that point to it; ensureScaler
    // then makes one only if there was none.
    if (FScaler)
        UpdateDeviceScaler(FScaler.get(), ScreenCaps(this), true, ScreenAspectRatio);
    ensureScaler();
    applyScale();
    UpdatePage();
}

// The order matters: the scaler takes the new nominators before UpdatePage places elements by
// them, and OnAfterScale runs once the panel has its new size. Equal factors return early and
// raise no event.
void TFormulPanel::SetScaleXY(double sx, double sy) {
    if (sx == FScaleX && sy == FScaleY)
        return;
    FScaleX = sx;
    FScaleY = sy;
    ensureScaler();
    applyScale();
    UpdatePage();
    if (OnAfterScale)
        OnAfterScale(this);
}

void TFormulPanel::SetScale(double v) {
    // Differences below a millionth on both axes count as no change, which spares a full
    // recalculation for rounding noise.
    if (std::abs(FScaleX - v) >= 1e-6 || std::abs(FScaleY - v) >= 1e-6)
        SetScaleXY(v, v);
}

void TFormulPanel::SetScaleX(double v) {
    SetScaleXY(v, FScaleY);
}

void TFormulPanel::SetScaleY(double v) {
    SetScaleXY(FScaleX, v);
}

void TFormulPanel::SetAngle(double v) {
    v = NormalizeAngle(v);
    if (v != FAngle) {
        FAngle = v;
        // A quarter turn swaps the scale factors, so the nominators are set anew before the bounds
        // are computed from them.
        applyScale();
        UpdateBounds();
        update();
    }
}

// The sheet's width in logical units at the current scale, rounded down: 2100 at 150 percent gives
// 3150. For a turned page it is the width of the box around the turned sheet. Without a sheet it
// is 0.
int32_t TFormulPanel::WidthLog() const {
    if (!FSourceSheet)
        return 0;
    int32_t w = FSourceSheet->Width(), h = FSourceSheet->Height();
    if (FAngle != 0) {
        TXForm xf;
        RotatedBoundsSize(w, h, xf, FAngle);
    }
    return static_cast<int32_t>(std::floor(FScaleX * w / 100));
}

int32_t TFormulPanel::HeightLog() const {
    if (!FSourceSheet)
        return 0;
    int32_t w = FSourceSheet->Width(), h = FSourceSheet->Height();
    if (FAngle != 0) {
        TXForm xf;
        RotatedBoundsSize(w, h, xf, FAngle);
    }
    return static_cast<int32_t>(std::floor(FScaleY * h / 100));
}

// Stores the width that gives v at the current scale: 3150 at 150 percent is stored as 2100. A
// turned page ignores the call, and a scale of 0 stores 0 instead of dividing by it.
void TFormulPanel::SetWidthLog(int32_t v) {
    if (!FSourceSheet || FAngle != 0)
        return;
    const double div = quarterTurn(FAngle) ? FScaleY : FScaleX;
    FSourceSheet->SetWidth(div == 0 ? 0 : static_cast<int32_t>(std::lround(v * 100 / div)));
    UpdateBounds();
}

void TFormulPanel::SetHeightLog(int32_t v) {
    if (!FSourceSheet)
        return;
    // An aspect ratio of 0 counts as 100 percent. With a vertical scale of 100 and a ratio of 80
    // the divisor is 80, so v = 1000 is stored as 1250.
    const double ratio = ScreenAspectRatio == 0 ? 100 : ScreenAspectRatio;
    const double div = (quarterTurn(FAngle) ? FScaleX : FScaleY) * ratio / 100;
    FSourceSheet->SetHeight(div == 0 ? 0 : static_cast<int32_t>(std::lround(v * 100 / div)));
    UpdateBounds();
}

// CreateCount is 0 for nothing built, 1 for the sheet alone and 2 for the complete page; further
// calls at 2 do nothing. Without CreateFull each call takes one step, so the panel has its size
// before the many elements are made. An empty document leaves the count as it is, and a later call
// can try again.
void TFormulPanel::CreatePage() {
    if (!Data || Data->ElementList().Count() == 0)
        return;
    if (CreateCount == 0) {
        // Gathers the page's sources in list order, which lets pendingPlaces find them again in a
        // single walk.
        SourceNotUsedList.clear();
        const TSourceElementList& elements = Data->ElementList();
        for (int32_t i = 0; i < elements.Count(); ++i) {
            const TSourceElement* s = elements.Source(i);
            if (s->PageNum == FActivePage)
                SourceNotUsedList.push_back(s);
        }
    }
    if (CreateFull) {
        if (CreateCount < 2) {
            // Also right when the sheet step was done before: the sheet is already crossed off, so
            // only the rest is made.
            buildKinds(false, true);
            CreateCount = 2;
            updateAllValues();
        }
        return;
    }
    if (CreateCount == 0) {
        buildKinds(true, false);
        CreateCount = 1;
    } else if (CreateCount == 1) {
        buildKinds(false, false);
        updateAllValues();
        CreateCount = 2;
    }
}

namespace {

// Where the elements still to be made stand in the document's list: pairs of the list's index
// and the element's place among those to be made, in the list's order. They were taken from
// the list in its order, so one walk over both finds them; should the list have been reordered
// since, they are looked up by address.
std::vector<std::pair<int32_t, size_t>>
pendingPlaces(const TSourceElementList& elements,
              const std::vector<const TSourceElement*>& pending) {
    // For a list A, B, C, D with B and D pending the walk gives (1, 0) and (3, 1). It stops as
    // soon as the last pending source is found.
    std::vector<std::pair<int32_t, size_t>> places;
    places.reserve(pending.size());
    for (int32_t i = 0; i < elements.Count() && places.size() < pending.size(); ++i)
        if (elements.Source(i) == pending[places.size()])
            places.emplace_back(i, places.size());
    // A shortfall means that a pending source stands out of order or has left the list, so the
    // partial result is thrown away.
    if (places.size() == pending.size())
        return places;
    places.clear();
    // For pending B, D and a list now in the order D, B this gives (0, 1) and (1, 0): the list's
    // order decides the drawing order, and the second number still names the right pending place.
    std::unordered_map<const TSourceElement*, size_t> at;
    for (size_t k = 0; k < pending.size(); ++k)
        at.emplace(pending[k], k);
    for (int32_t i = 0; i < elements.Count(); ++i)
        if (const auto it = at.find(elements.Source(i)); it != at.end()) {
            places.emplace_back(i, it->second);
            // Erasing the entry makes a source found twice in the list count once.
            at.erase(it);
        }
    return places;
}

} // namespace

// Makes elements for the pending sources: the sheet alone with sheetOnly, the sheet and the rest
// otherwise; allKinds overrides sheetOnly. Sources passed over stay pending for the next call.
void TFormulPanel::buildKinds(bool sheetOnly, bool allKinds) {
    ensureScaler();
    // A page has thousands of elements: the ones still to be made are found in the document's
    // list and crossed off, and the list keeps its order without those made.
    TSourceElementList& elements = Data->ElementList();
    std::vector<char> made(SourceNotUsedList.size(), 0);
    for (const auto& [i, k] : pendingPlaces(elements, SourceNotUsedList)) {
        const TSourceElement* s = elements.Source(i);
        if (s->Kind() == TSourceKind::Sheet) {
            // The page's size may be set (WidthLog, HeightLog): the document's own sheet.
            FSourceSheet = elements.OwnSource(i);
            // The widget gets its size as soon as the sheet is known, even when this call makes
            // nothing else.
            UpdateBounds();
            made[k] = 1;
            continue;
        }
        if (sheetOnly && !allKinds)
            continue;
        // A field's element is the document's own and takes the swapped font; a text's is
        // shared with the other documents of the form, and its label asks for the swap.
        if (s->Kind() == TSourceKind::Field) {
            const std::u16string& font = SwappedFontName(s->FontName);
            // SwappedFontName returns its own argument when no swap applies, so comparing
            // addresses is enough to tell, and the document's element is written to only after a
            // real swap.
            if (&font != &s->FontName.str())
                elements.OwnSource(i)->FontName = font;
        }
        // Sources without an element, such as data and colours, give null here but are crossed off
        // below all the same, so the next step does not ask for them again.
        if (auto e = CreateFormulElement(Data, s, this, FScaler.get())) {
            // Layer 0 shows whatever layers are active, and with no layer set given all elements
            // show. UpdateLayerVisible applies the same rule to elements already built.
            e->SetLayerVisible(!ActLayers || s->LayerId == 0 || ActLayers->IsId(s->LayerId));
            FormulElementList.Add(std::move(e));
        }
        made[k] = 1;
    }
    // Closes the gaps in place and keeps the order: flags 1, 0, 1, 0 leave the sources from places
    // 1 and 3.
    size_t kept = 0;
    for (size_t k = 0; k < SourceNotUsedList.size(); ++k)
        if (!made[k])
            SourceNotUsedList[kept++] = SourceNotUsedList[k];
    SourceNotUsedList.resize(kept);
    // Corrections come before UpdateGraphic, because an element takes its box from the correction
    // when it has one.
    applyCorrections();
    FormulElementList.UpdateGraphic();
    FormulElementList.UpdateVisible();
    GraphicDestroyed = false;
    update();
}

// Works out the corrections from scratch: the old ones are cleared first, so a null list puts the
// elements back in their layout places. Runs after each building step, since elements made later
// need their corrections too.
void TFormulPanel::applyCorrections() {
    CorrectRect = {};
    for (int32_t i = 0; i < FormulElementList.Count(); ++i)
        FormulElementList.GetElement(i)->SetCorrectRect({});
    if (!FCorrectElementList)
        return;
    // A line reads symbol=left~top~width~height in logical units: "A=10~20~100~30" gives the box
    // 10, 20, 110, 50. Lines without "=" or with an unknown symbol are skipped.
    for (const std::u16string& line : *FCorrectElementList) {
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos)
            continue;
        TFormulElement* e = FormulElementList.ElementByLongSymbol(line.substr(0, eq));
        if (!e)
            continue;
        int32_t v[4] = {0, 0, 0, 0};
        size_t at = eq + 1;
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            const size_t next = line.find(u'~', at);
            ok = TryTextToInt(
                line.substr(at, next == std::u16string::npos ? std::u16string::npos : next - at),
                v[k]);
            // After the last number the position is the end of the line, where substr still
            // returns an empty string instead of throwing.
            at = next == std::u16string::npos ? line.size() : next + 1;
        }
        // One unreadable number drops the whole line, so no element gets a half-read box.
        if (!ok)
            continue;
        const TRect r{v[0], v[1], v[0] + v[2], v[1] + v[3]};
        e->SetCorrectRect(r);
        // Collects the farthest right and bottom edges; UpdateBounds widens the page by them when
        // a corrected element reaches beyond the sheet.
        CorrectRect.Right = std::max(CorrectRect.Right, r.Right);
        CorrectRect.Bottom = std::max(CorrectRect.Bottom, r.Bottom);
    }
    // Marks placed by a field (the cross of a check box) move and stretch with it, side by side.
    for (int32_t i = 0; i < FormulElementList.Count(); ++i) {
        TFormulElement* e = FormulElementList.GetElement(i);
        const TSourceElement* s = e->Source;
        if (!s || !s->FieldConditionPosition || s->FieldConditionSymbol.empty())
            continue;
        const std::u16string ls = s->FieldConditionSubSymbol.empty()
                                      ? std::u16string(s->FieldConditionSymbol)
                                      : s->FieldConditionSymbol + u"/" + s->FieldConditionSubSymbol;
        const TFormulElement* cond = FormulElementList.ElementByLongSymbol(ls);
        // Only a field that was itself corrected moves its marks; an element that names itself as
        // its condition is left alone.
        if (!cond || cond == e || cond->CorrectRect() == TRect{} || !cond->Source)
            continue;
        const TRect& c = cond->CorrectRect();
        const TSourceElement& cs = *cond->Source;
        // Each side moves by as much as the field's same side. A field from 100 to 120 corrected
        // to 110 to 140 takes a mark from 102 to 118 to 112 to 138, so the mark shifts and
        // stretches.
        const TRect r{s->Fp1.X - (cs.Fp1.X - c.Left), s->Fp1.Y - (cs.Fp1.Y - c.Top),
                      s->Fp2.X - (cs.Fp2.X - c.Right), s->Fp2.Y - (cs.Fp2.Y - c.Bottom)};
        e->SetCorrectRect(r);
        // Left and Top are compared too, because the sides move independently and the source's
        // points need not be in ascending order.
        CorrectRect.Right = std::max({CorrectRect.Right, r.Right, r.Left});
        CorrectRect.Bottom = std::max({CorrectRect.Bottom, r.Bottom, r.Top});
    }
}

void TFormulPanel::SetCorrectElementList(const TStrings* list) {
    // The list is held by pointer, not copied, and is read again at each building step, so it has
    // to outlive its use here or be replaced with null.
    FCorrectElementList = list;
    applyCorrections();
    UpdatePage();
}

void TFormulPanel::ClearPage() {
    dropKeptImage();
    FormulElementList.DestroyElements();
    SourceNotUsedList.clear();
    // A count of 0 makes the next CreatePage gather the page's sources again; the pending list was
    // emptied above.
    CreateCount = 0;
}

void TFormulPanel::UpdateFieldValue(const TFormulFieldList* FieldList) {
    // A recalculation changes a few values of a page: only the parts of the page where an
    // element's look changed are drawn again. A turned page, and an element that may draw
    // anywhere, take the whole panel.
    std::vector<const TFormulElement*> changed;
    FormulElementList.UpdateData(FieldList, &changed);
    if (changed.empty())
        return;
    QRegion region;
    for (const TFormulElement* e : changed) {
        const QRect r = e->DrawnExtent();
        // An extent is given in the coordinates of the unturned page, so it says nothing about
        // where a turned page has to be redrawn.
        if (r.isEmpty() || FAngle != 0) {
            dropKeptImage();
            update();
            return;
        }
        region += r;
    }
    // Image and widget get the same region: were the image not told, the repaint would copy the
    // old pixels from it.
    dropKeptImage(region);
    update(region);
}

void TFormulPanel::updateAllValues() {
    if (Data)
        FormulElementList.UpdateData(&Data->FieldList);
    dropKeptImage();
    update();
}

void TFormulPanel::UpdateData() {
    if (Data)
        UpdateFieldValue(&Data->FieldList);
}

// Rebuilds the elements' controls, including those released by DropGraphics, which is why the flag
// is cleared here.
void TFormulPanel::UpdateGraphic() {
    FormulElementList.UpdateGraphic();
    FormulElementList.UpdateVisible();
    GraphicDestroyed = false;
    dropKeptImage();
    update();
}

// UpdateBounds comes last: besides resizing the widget it drops the kept image again and moves the
// selected rectangle to the new scale.
void TFormulPanel::UpdatePage() {
    UpdateGraphic();
    if (Data)
        FormulElementList.UpdateData(&Data->FieldList);
    UpdateBounds();
}

void TFormulPanel::UpdateBounds() {
    if (!FSourceSheet || !FScaler)
        return;
    // A correction can make the page larger than its sheet but not smaller.
    const int32_t w = std::max(FSourceSheet->Width(), CorrectRect.Right);
    const int32_t h = std::max(FSourceSheet->Height(), CorrectRect.Bottom);
    // Width0 and Height0 are the unturned page in pixels. Painting turns about these, so the box
    // around the turned page goes into separate variables.
    Width0 = FScaler->LogToPix(w, true, true);
    Height0 = FScaler->LogToPix(h, false, true);
    int32_t pw = Width0, ph = Height0;
    if (FAngle != 0) {
        TXForm xf;
        RotatedBoundsSize(pw, ph, xf, FAngle);
    }
    resize(pw + 1, ph + 1);
    dropKeptImage();
    applySelectedRect();
}

void TFormulPanel::UpdateLayerVisible(const TActiveLayers* ActiveLayers) {
    // A copy is kept because elements built later are checked against it as well; null lifts the
    // restriction and shows all layers.
    if (ActiveLayers)
        ActLayers = std::make_unique<TActiveLayers>(*ActiveLayers);
    else
        ActLayers.reset();
    for (int32_t i = 0; i < FormulElementList.Count(); ++i) {
        TFormulElement* e = FormulElementList.GetElement(i);
        const int32_t id = e->Source ? e->Source->LayerId : 0;
        e->SetLayerVisible(!ActLayers || id == 0 || ActLayers->IsId(id));
    }
    FormulElementList.UpdateVisible();
    updateAllValues();
}

bool TFormulPanel::GetElementRect(const TSourceElement* Source, QRect& R) {
    TFormulElement* e = FormulElementList.ElementBySource(Source);
    if (!e)
        return false;
    R = e->BoundRect();
    // An element whose box is still empty is asked to calculate its control once. The answer is
    // true for any element found, even if its box stays empty, so callers should check R.
    if (R.isEmpty()) {
        e->UpdateControl();
        R = e->BoundRect();
    }
    return true;
}

TFormulElement* TFormulPanel::GetElementBySource(const TSourceElement* Source) const {
    return FormulElementList.ElementBySource(Source);
}

TFormulField* TFormulPanel::FieldByPoint(const QPoint& Pt, int32_t Dx, int32_t Dy) const {
    if (!Data)
        return nullptr;
    const TFormulElement* e = FormulElementList.ElementByPoint(Pt, Dx, Dy, true);
    if (!e)
        return nullptr;
    return Data->FieldList.FieldBySymbol(e->Source->Symbol(), e->Source->SubSymbol);
}

TFormulElement* TFormulPanel::FrameElementByPoint(const QPoint& Pt) const {
    // Frames are drawn in list order, so the last one under the point is the one seen.
    for (int32_t i = FormulElementList.Count() - 1; i >= 0; --i) {
        TFormulElement* e = FormulElementList.GetElement(i);
        if (e->HasControl() && e->HasControlFrameControl() && e->ControlFrameBounds().contains(Pt))
            return e;
    }
    return nullptr;
}

void TFormulPanel::updateHandCursor(const QPoint& pt) {
    if (!FrameElementByPoint(pt)) {
        hideHandCursor();
        return;
    }
    // The shape is checked along with the flag because other code may have changed the cursor
    // meanwhile. The hand is then set again, but the remembered earlier cursor is not overwritten.
    if (FHandShown && cursor().shape() == Qt::PointingHandCursor)
        return;
    if (!FHandShown)
        FCursorBeforeHand = cursor();
    FHandShown = true;
    setCursor(Qt::PointingHandCursor);
}

void TFormulPanel::hideHandCursor() {
    if (!FHandShown)
        return;
    FHandShown = false;
    // In a document view the pages' cursor may have changed meanwhile: it is the one to show.
    if (FParentScrollBox)
        setCursor(FParentScrollBox->PanelsCursor());
    else
        setCursor(FCursorBeforeHand);
}

void TFormulPanel::AddSwapFont(std::u16string_view OldFontName, std::u16string_view NewFontName) {
    // buildKinds writes a field's swapped font while making its element, so the swaps belong in
    // the list before the page is built.
    SwapFontList.emplace_back(OldFontName, NewFontName);
}

// Swaps A to B and B to C turn A into C, provided they stand in that order; a swap to an empty
// name is skipped. The reference returned is either the argument itself or a string inside
// SwapFontList, so it must not be held across AddSwapFont.
const std::u16string& TFormulPanel::SwappedFontName(const std::u16string& FontName) const {
    // The swaps apply one after another, each to what the earlier ones made.
    const std::u16string* font = &FontName;
    for (const auto& [from, to] : SwapFontList)
        if (!to.empty() && SameText(from, *font))
            font = &to;
    return *font;
}

// Releases the controls but keeps the elements and CreateCount; the flag makes buildForPaint
// restore the controls at the next paint.
void TFormulPanel::DropGraphics() {
    for (int32_t i = FormulElementList.Count() - 1; i >= 0; --i)
        FormulElementList.GetElement(i)->FreeControl();
    GraphicDestroyed = true;
}

void TFormulPanel::SetAliasLevel(int32_t v) {
    FAliasLevel = v;
    IsSetAliasLevel = true;
    for (int32_t i = 0; i < FormulElementList.Count(); ++i)
        FormulElementList.GetElement(i)->UpdateControl();
    dropKeptImage();
    update();
}

void TFormulPanel::SetKeepImage(TKeptImage v) {
    FKeepImage = v;
    // A whole-page image and a visible-part image cover different areas, so a change of mode
    // starts afresh.
    dropKeptImage();
}

void TFormulPanel::Redraw() {
    dropKeptImage();
    update();
}

void TFormulPanel::SetSelected(bool v) {
    if (v != FSelected) {
        FSelected = v;
        if (v)
            raise();
        // The kept image can stay, since the selection outline is painted over it and is never
        // part of it.
        update();
        if (OnSelected)
            OnSelected(this);
    }
}

void TFormulPanel::SetSelectedRect(const TRect& r) {
    FSelectedRect = r;
    applySelectedRect();
}

// The rectangle is stored in logical units and converted anew on each call, so it follows changes
// of scale. An empty one, or a missing scaler, removes the box.
void TFormulPanel::applySelectedRect() {
    TRect r = FSelectedRect;
    if (FScaler)
        FScaler->LogToPix(r, true);
    const QRect box(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    if (!FScaler || box.isEmpty()) {
        if (FSelBox) {
            FSelBox.reset();
            update();
        }
        return;
    }
    if (!FSelBox) {
        FSelBox = std::make_unique<TFrameBox>(this);
        FSelBox->SetColor(QColor(0xFF, 0xFF, 0x00));
        FSelBox->SetWaight(3);
        // Presses on the box are handed to the panel, so selecting and dragging work there too.
        FSelBox->OnMouseDown = [this](QMouseEvent* e) { mousePressEvent(e); };
    }
    FSelBox->SetVisible(true);
    FSelBox->SetBoundsRect(box);
}

// Draws width rings one inside the other and leaves r as the area within, ready for the next
// frame: a 10 by 10 box with width 2 ends as 6 by 6. The top-right and bottom-left corners take
// the bottom colour. It stops early when no area is left.
void Frame3D(QPainter& p, QRect& r, const QColor& top, const QColor& bottom, int width) {
    for (; width > 0 && r.width() > 0 && r.height() > 0; --width) {
        const int L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
        p.fillRect(QRect(QPoint(L, T), QPoint(L, B - 1)), top);
        p.fillRect(QRect(QPoint(L, T), QPoint(R - 1, T)), top);
        p.fillRect(QRect(QPoint(R, T), QPoint(R, B)), bottom);
        p.fillRect(QRect(QPoint(L, B), QPoint(R, B)), bottom);
        r.adjust(1, 1, -1, -1);
    }
}

// Outer bevel, border and inner bevel each start where the one before ended, since Frame3D shrinks
// r. A lowered bevel swaps the light and dark sides.
void TFormulPanel::paintEdge(QPainter& p, const QColor& colour) {
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QRect r = rect();
    if (BevelOuter != bvNone)
        Frame3D(p, r, BevelOuter == bvLowered ? shadow : light,
                BevelOuter == bvLowered ? light : shadow, BevelWidth);
    Frame3D(p, r, colour, colour, BorderWidth);
    if (BevelInner != bvNone)
        Frame3D(p, r, BevelInner == bvLowered ? shadow : light,
                BevelInner == bvLowered ? light : shadow, BevelWidth);
}

namespace {

// An element whose drawn extent lies wholly outside the part being painted draws nothing
// there. An element without a box (a bare line) is always drawn.
bool formulPanelElementMayShow(const TFormulElement& e, const QRegion& exposed) {
    const QRect r = e.DrawnExtent();
    return r.isEmpty() || exposed.intersects(r);
}

} // namespace

void TFormulPanel::buildForPaint() {
    if (CreateCount < 2) {
        // The page may need two steps, sheet and elements, so a second call follows when the first
        // did not finish.
        CreatePage();
        if (CreateCount < 2)
            CreatePage();
    } else if (GraphicDestroyed) {
        UpdateGraphic();
        UpdateData();
    }
}

// A null exposed region draws the whole page, as rendering to an image needs; paintEvent passes
// the part to be repainted.
void TFormulPanel::PaintPage(QPainter& p, const QRegion* exposed) {
    buildForPaint();
    paintSheet(p, exposed);
    paintMarks(p);
}

namespace {

void formulPanelTurn(QPainter& p, int32_t w, int32_t h, double angle) {
    if (angle == 0)
        return;
    TXForm xf;
    RotatedBoundsSize(w, h, xf, angle);
    // The turn is combined with the painter's present transform, so the offset set up for the kept
    // image stays in force.
    p.setTransform(QTransform(xf.eM11, xf.eM12, xf.eM21, xf.eM22, xf.eDx + 1, xf.eDy + 1), true);
}

} // namespace

void TFormulPanel::paintSheet(QPainter& p, const QRegion* exposed) {
    const QColor sheet = FSourceSheet ? LayoutColor(FSourceSheet->BrushColor) : QColor(Qt::white);
    // A fully transparent sheet colour is drawn as white, since nothing else covers the ground
    // under the page.
    const QColor colour = sheet.alpha() == 0 ? QColor(Qt::white) : sheet;
    paintEdge(p, colour);
    p.save();
    formulPanelTurn(p, Width0, Height0, FAngle);
    // Within the edge the page shows its sheet; a turned page shows it under the turn.
    if (FAngle == 0) {
        QRect inner = rect();
        const int edge = (BevelOuter != bvNone ? BevelWidth : 0) + BorderWidth +
                         (BevelInner != bvNone ? BevelWidth : 0);
        inner.adjust(edge, edge, -edge, -edge);
        p.fillRect(inner.intersected(QRect(0, 0, Width0, Height0)), colour);
    } else {
        p.fillRect(QRect(0, 0, Width0, Height0), colour);
    }
    // All frames are drawn before any control, so a frame never covers the text of a neighbouring
    // element.
    for (int32_t i = 0; i < FormulElementList.Count(); ++i)
        FormulElementList.GetElement(i)->PaintFrame(p);
    const int32_t level = AliasLevel();
    // A page drawn on the screen shows only part of itself at a time: the window's first
    // paint would otherwise fit and draw the texts of the whole page.
    const bool cull = exposed && FAngle == 0;
    for (int32_t i = 0; i < FormulElementList.Count(); ++i) {
        TFormulElement* e = FormulElementList.GetElement(i);
        if (!cull || formulPanelElementMayShow(*e, *exposed))
            e->Paint(p, level);
    }
    p.restore();
}

bool TFormulPanel::HasTickMarks(const TFormulField& field) const {
    for (int32_t i = 0; i < FormulElementList.Count(); ++i)
        if (FormulElementList.GetElement(i)->MarksTickedBox(field))
            return true;
    return false;
}

// Draws the page's elements over a background the caller has laid, without sheet or frames. The
// field's tick marks follow the ticked argument instead of what the page shows now. The area only
// selects elements; it does not clip the painter.
void TFormulPanel::PaintOverBackground(QPainter& p, const QRect& area, const TFormulField& field,
                                       bool ticked) {
    p.save();
    formulPanelTurn(p, Width0, Height0, FAngle);
    const int32_t level = AliasLevel();
    const QRegion part(area);
    for (int32_t i = 0; i < FormulElementList.Count(); ++i) {
        TFormulElement* e = FormulElementList.GetElement(i);
        if (e->MarksTickedBox(field)) {
            if (ticked)
                e->PaintAsShown(p, level);
        } else if (FAngle != 0 || formulPanelElementMayShow(*e, part)) {
            e->PaintOver(p, level);
        }
    }
    p.restore();
}

void TFormulPanel::paintMarks(QPainter& p) {
    if (!FSelected && !FSelBox)
        return;
    p.save();
    formulPanelTurn(p, Width0, Height0, FAngle);
    if (FSelected) {
        // The selection outline: a rounded rectangle drawn by inverting, so that it shows on
        // any colour of the page.
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        const int pen = 5;
        QPen outline(QColor(0x00, 0x80, 0x00), pen);
        outline.setJoinStyle(Qt::MiterJoin);
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        const int half = pen / 2;
        // Keeps the whole stroke on the page: with a pen of 5 and Width0 of 600 the box runs from
        // 2.5 to 597.5, so the stroke covers 0 to 600.
        const QRectF box(half + 0.5, half + 0.5, Width0 - pen + 1 - 1, Height0 - pen + 1 - 1);
        // The corner radius is an eighth of the shorter side.
        const double corner = std::min(box.width(), box.height()) / 4 / 2;
        p.drawRoundedRect(box, corner, corner);
        p.restore();
    }
    if (FSelBox)
        FSelBox->Paint(p);
    p.restore();
}

// Collects what the kept image depends on apart from the elements themselves. paintFromKeptImage
// drops the image when any of it differs, so a new setting that affects paintSheet needs a place
// here or its own call to dropKeptImage.
TFormulPanel::TKeptLook TFormulPanel::keptLook(const QPainter& p) const {
    TKeptLook look;
    look.Size = size();
    look.PixelRatio = devicePixelRatioF();
    look.DpiX = logicalDpiX();
    look.DpiY = logicalDpiY();
    // The image takes the format of the surface the panel is drawn on, so that its texts are
    // smoothed as they would be there.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    // The device type is checked before the cast to QImage; on other surfaces the format stays
    // unset, which makes paintFromKeptImage decline.
    if (target && target->devType() == QInternal::Image &&
        p.paintEngine()->type() == QPaintEngine::Raster)
        look.Format = static_cast<const QImage*>(target)->format();
    const QPalette& pal = palette();
    look.Mid = pal.color(QPalette::Mid).rgba();
    look.Light = pal.color(QPalette::Light).rgba();
    look.Dark = pal.color(QPalette::Dark).rgba();
    look.Foreground = pal.color(foregroundRole()).rgba();
    look.Font = font();
    look.Angle = FAngle;
    look.AliasLevel = AliasLevel();
    look.Width0 = Width0;
    look.Height0 = Height0;
    look.BevelOuter = BevelOuter;
    look.BevelInner = BevelInner;
    look.BevelWidth = BevelWidth;
    look.BorderWidth = BorderWidth;
    return look;
}

QRect TFormulPanel::VisiblePart() const {
    if (!isVisible())
        return {};
    QRect r = rect();
    QPoint at(0, 0); // the panel's origin in the coordinates of w's parent
    // Cuts the panel by each ancestor up to the window. A panel 1000 by 2000 at (0, -300) in an
    // 800 by 600 viewport keeps columns 0 to 799 and rows 300 to 899. Siblings lying on top are
    // not considered.
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        at += w->pos();
        r &= QRect(-at, w->parentWidget()->size());
    }
    return r;
}

// Makes a new image for rect, saving what the old one already holds of it. On false the old image
// and its records are unchanged, and the caller must draw directly or drop them.
bool TFormulPanel::placeKeptImage(const QRect& rect, const TKeptLook& look) {
    const QSize pixels(static_cast<int>(std::ceil(rect.width() * look.PixelRatio)),
                       static_cast<int>(std::ceil(rect.height() * look.PixelRatio)));
    QImage image(pixels, look.Format);
    // A null image means that its memory could not be had or its size is not allowed.
    if (image.isNull())
        return false;
    image.setDevicePixelRatio(look.PixelRatio);
    // Texts are fitted and measured for the device's resolution: the image must have the
    // panel's own.
    image.setDotsPerMeterX(static_cast<int>(std::lround(look.DpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(look.DpiY / 0.0254)));
    if (image.logicalDpiX() != look.DpiX || image.logicalDpiY() != look.DpiY)
        return false;
    // What the old image holds of the new part is moved over (a scroll shows most of it).
    const QRegion kept = FKeptDrawn & rect;
    if (!FKeptImage.isNull() && !kept.isEmpty()) {
        QPainter p(&image);
        // Source mode copies the pixels as they are, transparency included, instead of blending
        // them with the new image's unset contents.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.translate(-rect.topLeft());
        p.setClipRegion(kept);
        p.drawImage(FKeptRect.topLeft(), FKeptImage);
    }
    FKeptImage = std::move(image);
    FKeptRect = rect;
    FKeptDrawn = kept;
    FKeptLook = look;
    return true;
}

// Needs an existing image whose rectangle contains part. Pen, background and font are set by hand,
// because a painter on an image does not inherit them from the widget.
void TFormulPanel::paintIntoKeptImage(const QRegion& part) {
    // The painter starts as a painter on the panel does, clipped to the part.
    QPainter p(&FKeptImage);
    p.translate(-FKeptRect.topLeft());
    p.setClipRegion(part);
    p.setPen(QPen(palette().brush(foregroundRole()), 1));
    p.setBackground(palette().brush(backgroundRole()));
    p.setFont(font());
    p.setLayoutDirection(layoutDirection());
    p.fillRect(rect(), palette().color(QPalette::Mid));
    paintSheet(p, &part);
    // From here on the part counts as drawn and is copied until a drop takes it out again.
    FKeptDrawn += part;
}

// Answers false when the image cannot be used, having drawn nothing; the caller then paints
// directly.
bool TFormulPanel::paintFromKeptImage(QPainter& p, const TKeptLook& look, const QRegion& exposed) {
    // A panel drawn onto another kind of surface (a pixmap, a printer) is drawn directly, and
    // its image stays for the screen.
    if (look.Format == QImage::Format_Invalid || look.Size.isEmpty())
        return false;
    if (!FKeptImage.isNull() && !(look == FKeptLook))
        dropKeptImage();
    const bool whole = FKeepImage == TKeptImage::WholePage;
    QRect part = rect();
    if (!whole) {
        // Only a whole device pixel keeps the parts drawn at different times in step.
        if (look.PixelRatio != std::floor(look.PixelRatio))
            return false;
        part = VisiblePart();
        if (part.isEmpty())
            return false;
    }
    if ((FKeptImage.isNull() || !FKeptRect.contains(part)) && !placeKeptImage(part, look))
        return false;
    // The whole page is drawn at once; a part only where it is exposed.
    const QRegion wanted = whole ? QRegion(FKeptRect) : exposed & FKeptRect;
    // Only what the image does not hold yet is drawn; after a scroll that is the newly uncovered
    // strip.
    const QRegion missing = wanted - FKeptDrawn;
    if (!missing.isEmpty())
        paintIntoKeptImage(missing);
    p.drawImage(FKeptRect.topLeft(), FKeptImage);
    // What is exposed outside the part shown (a panel rendered whole) is drawn directly.
    const QRegion outside = exposed - FKeptRect;
    if (!outside.isEmpty()) {
        p.save();
        p.setClipRegion(outside, Qt::IntersectClip);
        p.fillRect(rect(), palette().color(QPalette::Mid));
        paintSheet(p, &outside);
        p.restore();
    }
    return true;
}

void TFormulPanel::paintEvent(QPaintEvent* event) {
    // Guards against a paint started from within a paint; each way out below has to clear the
    // flag.
    if (InPaint)
        return;
    InPaint = true;
    QPainter p(this);
    const QRegion exposed = event ? event->region() : QRegion(rect());
    if (FKeepImage != TKeptImage::None) {
        // Building comes before keptLook, because it can change Width0, Height0 and the panel's
        // size, which the look records.
        buildForPaint();
        if (paintFromKeptImage(p, keptLook(p), exposed)) {
            // Selection marks go on the widget after the image, so selecting does not spoil the
            // kept pixels.
            paintMarks(p);
            InPaint = false;
            return;
        }
    }
    p.fillRect(rect(), palette().color(QPalette::Mid));
    PaintPage(p, &exposed);
    InPaint = false;
}

void TFormulPanel::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // The image holds only the part shown: it follows a scroll, and goes when nothing of the
    // page is shown any more.
    if (FKeepImage != TKeptImage::VisiblePart || FKeptImage.isNull())
        return;
    const QRect part = VisiblePart();
    if (part.isEmpty() || !part.intersects(FKeptRect))
        dropKeptImage();
    else if (part != FKeptRect && !placeKeptImage(part, FKeptLook))
        dropKeptImage();
}

void TFormulPanel::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A hidden panel shows no part, so its image would only hold memory; a whole-page image stays
    // for the next showing.
    if (FKeepImage == TKeptImage::VisiblePart)
        dropKeptImage();
}

void TFormulPanel::mousePressEvent(QMouseEvent* e) {
    if (FParentScrollBox) {
        FParentScrollBox->PanelMouseDown(e);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (AutoSelected && !FSelected) {
        // Remembers that this very press made the selection, so that its release does not take it
        // off again.
        FirstSelected = true;
        SetSelected(true);
    }
    LastMousePoint = e->globalPosition().toPoint();
    IsMouseDown = true;
    IsMouseMove = false;
    if (MovedPanel) {
        if (!Timer1) {
            Timer1 = std::make_unique<widgets::TTickTimer>(200);
            Timer1->OnTimer = [this] {
                // Stopping the timer makes it fire once per press: the move cursor appears only
                // when the button is held for the interval, not at a quick click.
                Timer1->Stop();
                if (!MoveCursorShown) {
                    OldCursor = cursor();
                    MoveCursorShown = true;
                }
                setCursor(Qt::SizeAllCursor);
            };
        }
        Timer1->Start();
    }
}

void TFormulPanel::mouseMoveEvent(QMouseEvent* e) {
    // While a button is held the move drags; the cursor belongs to the drag.
    if (e->buttons() == Qt::NoButton && !MoveCursorShown)
        updateHandCursor(e->position().toPoint());
    if (FParentScrollBox) {
        FParentScrollBox->PanelMouseMove(e);
        return;
    }
    if (!IsMouseDown || !MovedPanel)
        return;
    // Global coordinates are needed because the panel moves under the pointer and local ones would
    // shift with it. From 500 to 507 the panel goes 7 pixels right, and 507 becomes the new
    // reference.
    const QPoint pt = e->globalPosition().toPoint();
    if (pt != LastMousePoint) {
        IsMouseMove = true;
        SetLeft(Left() + pt.x() - LastMousePoint.x());
        SetTop(Top() + pt.y() - LastMousePoint.y());
        LastMousePoint = pt;
        if (OnMove)
            OnMove(this);
    }
}

void TFormulPanel::mouseReleaseEvent(QMouseEvent* e) {
    if (FParentScrollBox) {
        FParentScrollBox->PanelMouseUp(e);
        return;
    }
    // Cancels a cursor change still waiting after a short click.
    Timer1.reset();
    if (MoveCursorShown) {
        setCursor(OldCursor);
        MoveCursorShown = false;
    }
    if (e->button() == Qt::LeftButton) {
        // A second click without moving takes the selection off again.
        if (AutoSelected && FSelected && !FirstSelected && !IsMouseMove)
            SetSelected(false);
        FirstSelected = false;
        IsMouseDown = false;
    }
    StayMovePanel = false;
}

void TFormulPanel::leaveEvent(QEvent* e) {
    hideHandCursor();
    QWidget::leaveEvent(e);
}

// Renders a page with a temporary panel that is never shown. A page number below 1, or one that no
// source bears, throws before anything is built.
QImage RenderPageToImage(TFormulData& data, int32_t pageNum, const TScaler& deviceScaler,
                         double scale) {
    bool hasPage = false;
    const TSourceElementList& elements = data.ElementList();
    for (int32_t i = 0; i < elements.Count() && !hasPage; ++i)
        hasPage = elements.Source(i)->PageNum == pageNum;
    if (pageNum < 1 || !hasPage)
        throw PolishError(u"Dokument nie ma strony " + IntToText(pageNum) + u".");
    TFormulPanel panel;
    panel.BevelOuter = bvNone; // a printed page has no edge of its own
    // Scaler, scale and CreateFull are set before the document, because attaching it may build a
    // page at once.
    panel.SetScaler(&deviceScaler);
    panel.SetScale(scale);
    panel.CreateFull = true;
    panel.SetFormulData(&data);
    panel.SetActivePage(pageNum);
    // Completes the page if the calls above left it unbuilt; a finished page is not touched.
    panel.CreatePage();
    // At least one pixel each way, since an image of zero size is null and cannot be painted on.
    QImage image(std::max(panel.Width0, 1), std::max(panel.Height0, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    panel.PaintPage(p);
    return image;
}

} // namespace vimo::formdoc

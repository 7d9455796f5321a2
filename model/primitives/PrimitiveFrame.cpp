// The frame every primitive builder runs: count, check the limit, make the group and its run,
// fill, place, rebuild. The shapes themselves live one family per file beside this one.

#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/edits/EditSupport.h"
#include "model/primitives/PrimitiveTexts.h"
#include "model/primitives/Primitives.h"

#include <cmath>

namespace {

// cos and sin of 0, 5, ..., 355 degrees (radians as degrees x 0.017453292519943295).
struct EllipseTable {
    // 72 steps of 5 degrees cover the full turn, so the ellipse closes from 355 degrees back to 0.
    double m_cos[STLAYER::kCurveVertices], m_sin[STLAYER::kCurveVertices];
    EllipseTable()
    {
        for (int i = 0; i < STLAYER::kCurveVertices; ++i) {
            const double a = 5.0 * i * 0.017453292519943295;
            m_cos[i] = std::cos(a);
            m_sin[i] = std::sin(a);
        }
    }
};
// Built once, on the first call, as a function-local static; every later MakeEllipse reuses the
// same values.
const EllipseTable &Table()
{
    static const EllipseTable table;
    return table;
}

int64_t CountLayer(const STLAYER &l, int64_t limit)
{
    const STBRUSH brush;
    // With a curve count of 0 no list is passed, the form the scans read as one curve of all
    // m_nofVertices vertices.
    const int *sizes = l.m_nofCurves > 0 ? l.m_curveSizes : nullptr;
    if (l.m_ranged)
        return CountCrossSectionInRange(l.m_nofVertices, l.m_vertices, l.m_xStart, l.m_xEnd, l.m_yStart,
                                        l.m_yEnd, brush, l.m_nofCurves, sizes, limit);
    return CountCrossSection(l.m_nofVertices, l.m_vertices, brush, l.m_nofCurves, sizes, limit);
}

} // namespace

// The first offending size decides: {0, 20000} answers "Error occurred", because the 0 is checked
// first.
bool RefuseBadSizes(STSHAPEPLAN *plan, std::initializer_list<int> sizes)
{
    for (int n : sizes) {
        if (n < 1) {
            plan->m_failText = QString::fromUtf8(kTextErrorOccurred);
            return true;
        }
        if (n > kMaxPrimitiveSide) {
            plan->m_failText = plan->m_memoryText;
            return true;
        }
    }
    return false;
}

double BaseHalfWidth(int n)
{
    // n = 499 gives 249.999. n = 500 gives 250.25, where 0.501 n would give 250.5.
    return n < 500 ? 0.501 * n : 0.5 * n + 0.25;
}

void MakeEllipse(float *out, double cx, double cy, double rx, double ry, double z, bool reverse)
{
    const EllipseTable &t = Table();
    for (int i = 0; i < STLAYER::kCurveVertices; ++i) {
        // The reversed walk (355 down to 0) turns the curve the other way, which the cross-section
        // scans read as a hole in a curve of the first turning.
        const int a = reverse ? STLAYER::kCurveVertices - 1 - i : i;
        out[3 * i] = float(cx + rx * t.m_cos[a]);
        out[3 * i + 1] = float(cy + ry * t.m_sin[a]);
        out[3 * i + 2] = float(z);
    }
}

int64_t CountPlanBlocks(const STSHAPEPLAN &plan, int64_t limit)
{
    int64_t sum = 0;
    STLAYER layer;
    for (int k = 0; k < plan.m_nofLayers; ++k) {
        // Resetting the layer keeps fields a previous layer set, such as a second curve or
        // m_ranged, out of makers that set only some fields.
        layer = STLAYER();
        plan.m_makeLayer(k, &layer);
        // Only the remaining budget is passed down. With limit 100 and sum 95 a layer gets 5,
        // counts past it and stops, and the sum then exceeds 100, ending the loop.
        const int64_t n = CountLayer(layer, limit - sum);
        if (n < 0)
            return -1;
        sum += n;
        if (sum > limit)
            break;
    }
    return sum;
}

void FillPlanBlocks(const STSHAPEPLAN &plan, STSEGMENT *run, const STBRUSH &brush)
{
    STLAYER layer;
    // Once the run is full, the remaining layers are not even built.
    for (int k = 0; k < plan.m_nofLayers && run->m_count < run->m_capacity; ++k) {
        layer = STLAYER();
        plan.m_makeLayer(k, &layer);
        const int *sizes = layer.m_nofCurves > 0 ? layer.m_curveSizes : nullptr;
        // The fill's answers are dropped: in RunShapePlan the same layers were counted first, and
        // a layer that cannot be counted stops the build before any fill.
        if (layer.m_ranged)
            FillCrossSectionInRange(run, layer.m_nofVertices, layer.m_vertices, layer.m_xStart, layer.m_xEnd,
                                    layer.m_yStart, layer.m_yEnd, layer.m_z, brush, layer.m_nofCurves, sizes);
        else
            FillCrossSection(run, layer.m_nofVertices, layer.m_vertices, brush, layer.m_nofCurves, sizes);
    }
}

STPRIMITIVE RunShapePlan(C_DATA *data, const STSHAPEPLAN &plan, const STBRUSH &brush)
{
    STPRIMITIVE result;
    if (!plan.m_failText.isEmpty()) {
        if (!plan.m_failBoxText.isEmpty())
            g_modelHost->ShowMessageBox(PickLanguage(plan.m_failBoxText), g_uiLanguage, 1, QString());
        result.m_text = plan.m_failText;
        return result;
    }
    const int64_t sum = CountPlanBlocks(plan, plan.m_limit);
    // A count of 0 also fails, and so does a null data; nothing has been created yet.
    if (sum <= 0 || !data) {
        result.m_text = QString::fromUtf8(kTextErrorOccurred);
        return result;
    }
    if (sum > plan.m_limit) {
        result.m_text = plan.m_memoryText;
        return result;
    }
    C_GROUP *group =
        data->CreateGroup(plan.m_nameKind, data->MakeUniqueGroupName(plan.m_nameKind, QString()), QString());
    // The run is sized exactly to the count, and sum is at most m_limit here.
    STSEGMENT *run = group ? g_CUBE.Alloc(int(sum), group->m_groupID) : nullptr;
    if (!run) {
        // The pool refused the records: the empty group goes again at once.
        if (group)
            data->DiscardNewGroup(group->m_groupID);
        result.m_text = plan.m_memoryText;
        return result;
    }
    group->m_cubeTbl = run;
    // The fill appends from m_count, so it must start at 0.
    run->m_count = 0;
    FillPlanBlocks(plan, run, brush);
    // Only the blocks actually written are drawn.
    run->m_drawCount = run->m_count;
    if (plan.m_toOrigin)
        PlaceGroupAtOrigin(group);
    group->m_hidden = 1;
    data->RebuildGroup(group);
    result.m_text = plan.m_okText;
    result.m_group = group;
    return result;
}

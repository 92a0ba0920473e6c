/*
 * Stands in for the parameter model that the curve view reads. The constructor builds one
 * CModuleEq per page case and channel from a table of channel counts, band counts and crossover
 * flags, and keeps each in a map keyed by page and channel. The view asks GetCurveEq for an EQ,
 * asks GetCurveEqBypass for a bypass word that tests set through the bypass map, and calls
 * SetCurveRect to pass its drawing rectangle down to every EQ, which rectCalls counts. CMsgSpy
 * records what the view sends its owner.
 */
#pragma once
// A small stand-in for the parameter model behind the curve view: one module
// EQ per page case and channel, built as the real modules build them, with
// settable EQ-bypass words.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>

#include "curve/drawcurve.h"
#include "model/deviceparamimage.h"
#include "model/eq.h"
#include "model/filter.h"
#include "model/moduleeq.h"
#include "platform/msghandler.h"

class CFakeCurveModel : public CCurveModel
{
public:
    CFakeCurveModel()
    {
        struct Kind {
            int page, channels, count;
            bool xover;
        } const kinds[] = {{kEqMusic, 2, 17, true},   {kEqDynamic, 1, 3, false},  {kEqMic, 2, 22, true},
                           {kEqEcho, 2, 9, true},     {kEqReverb, 1, 9, true},    {kEqMainOut, 4, 12, true},
                           {kEqAround, 4, 12, true},  {kEqCen, 2, 12, true},      {kEqSub, 2, 12, true},
                           {kEqRecordScore, 1, 5, true}, {kEqHideMusic, 1, 5, false}, {kEqHideMic, 2, 5, false},
                           {kEqSoundEnhanceMusic, 1, 3, false}, {kEqSoundEnhanceMic, 1, 3, false}};
        for (const Kind& k : kinds) {
            channels[k.page] = k.channels;
            for (int ch = 0; ch < k.channels; ++ch) {
                auto m = std::make_unique<CModuleEq>();
                // Each EQ is built with its page, channel, band count and crossover flag from its
                // row.
                m->Build(k.page, ch, k.count, k.xover);
                eqs[{k.page, ch}] = std::move(m);
            }
        }
    }
    CModuleEq* GetCurveEq(int nPageId, int nChannel) override
    {
        auto c = channels.find(nPageId);
        if (c == channels.end())
            return nullptr;
        // A single-channel page serves every requested channel from channel 0. A page missing from
        // the table, or a channel it lacks, gives nullptr.
        if (c->second == 1)
            nChannel = 0;
        auto it = eqs.find({nPageId, nChannel});
        return it == eqs.end() ? nullptr : it->second.get();
    }
    // operator[] returns 0 for a pair that was never set, and adds that pair to the map.
    int GetCurveEqBypass(int nPageId, int nChannel) override { return bypass[{nPageId, nChannel}]; }
    void SetCurveRect(const CRect& rc) override
    {
        ++rectCalls;
        for (auto& [key, m] : eqs)
            m->SetCurveRect(rc);
    }
    // The page and channel must resolve to an EQ, because the result of GetCurveEq is dereferenced
    // directly.
    CFilter* Band(int page, int ch, int i) { return GetCurveEq(page, ch)->GetFilter(i); }

    std::map<int, int> channels;
    std::map<std::pair<int, int>, std::unique_ptr<CModuleEq>> eqs;
    std::map<std::pair<int, int>, int> bypass;
    int rectCalls = 0;
};

// The main window as the curve view's owner: records what it is sent.
class CMsgSpy : public QObject, public CMsgHandler
{
public:
    struct Msg {
        UINT msg;
        WPARAM w;
        LPARAM l;
        qint64 ms;
    };
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        // The time field is stored as 0. onMessage receives the stored entry by reference, so a
        // test can fill it in or inspect it as it arrives.
        got.push_back({m, w, l, 0});
        if (onMessage)
            onMessage(got.back());
        return 0;
    }
    std::vector<Msg> got;
    std::function<void(Msg&)> onMessage;
};

inline CPoint HandleCentre(const CFilter* f)
{
    return f->GetHandleRect().CenterPoint();
}

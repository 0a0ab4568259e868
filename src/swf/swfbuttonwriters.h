#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/swfactionwriters.h"
#include "swf/swfrecords.h"
#include "swf/swfsoundwriters.h"
#include "swf/swftag.h"

namespace kino::swf {

// BUTTONRECORD: state flags, character, layer and matrix; inside DefineButton2 also a
// CXFORMWITHALPHA (the form with a colour transform is chosen by passing one).
class CSwfButtonRecord : public CSwfRecord {
public:
    CSwfButtonRecord(bool hitTest, bool down, bool over, bool up, uint16_t characterId,
                     uint16_t layer, std::unique_ptr<CSwfMatrix> matrix,
                     std::unique_ptr<CSwfCxformAlpha> cxform = nullptr);
    void Write(CSwfStream& out) override;

private:
    bool hitTest_, down_, over_, up_;
    uint16_t characterId_, layer_;
    std::unique_ptr<CSwfMatrix> matrix_;
    std::unique_ptr<CSwfCxformAlpha> cxform_;
};

// BUTTONCONDACTION of DefineButton2: size word, condition flags, actions, end flag. The
// last one of a button has the size 0.
class CSwfButtonCondAction : public CSwfRecord {
public:
    CSwfButtonCondAction(uint16_t conditions, ActionWriterList actions);
    void SetLast(bool last) { last_ = last; }
    void Write(CSwfStream& out) override;

private:
    uint16_t conditions_;
    ActionWriterList actions_;
    bool last_ = true;
};

using ButtonRecordWriters = std::vector<std::unique_ptr<CSwfButtonRecord>>;

// DefineButton (tag 7): records, then one action list run on release.
class CSwfDefineButton : public CSwfDefinitionTag {
public:
    CSwfDefineButton(ButtonRecordWriters records, ActionWriterList actions);
    void Write(CSwfStream& out) override;

private:
    ButtonRecordWriters records_;
    ActionWriterList actions_;
};

// DefineButton2 (tag 34): TrackAsMenu, records with colour transforms, and one action
// list per condition, reached through ActionOffset and the CondActionSize chain.
class CSwfDefineButton2 : public CSwfDefinitionTag {
public:
    CSwfDefineButton2(bool trackAsMenu, ButtonRecordWriters records,
                      std::vector<std::unique_ptr<CSwfButtonCondAction>> conditions);
    void Write(CSwfStream& out) override;

private:
    bool trackAsMenu_;
    ButtonRecordWriters records_;
    std::vector<std::unique_ptr<CSwfButtonCondAction>> conditions_;
};

// DefineButtonSound (tag 17): the button's id, then for each of its four state changes
// a sound id and, when that is not 0, its SOUNDINFO.
class CSwfDefineButtonSound : public CSwfTag {
public:
    struct Sound {
        uint16_t id = 0;
        std::unique_ptr<CSwfSoundInfo> info;  // written when id is not 0
    };

    CSwfDefineButtonSound(uint16_t buttonId, std::array<Sound, 4> sounds)
        : buttonId_(buttonId), sounds_(std::move(sounds)) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t buttonId_;
    std::array<Sound, 4> sounds_;
};

}  // namespace kino::swf

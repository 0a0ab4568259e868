#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/swftag.h"

namespace kino::swf {

using ActionWriterList = std::vector<std::unique_ptr<CSwfAction>>;

// Writes each action record in order, then the ActionEndFlag byte.
void WriteActionList(CSwfStream& out, const ActionWriterList& actions);

// An action record without payload (codes below 0x80): the code byte alone.
class CSwfActionCode : public CSwfAction {
public:
    explicit CSwfActionCode(uint8_t code) : code_(code) {}
    void Write(CSwfStream& out) override;

private:
    uint8_t code_;
};

// An action record with a length (codes from 0x80 on): code byte, length word, payload.
// The length is measured from the payload actually written, so the two always agree.
class CSwfActionLong : public CSwfAction {
public:
    void Write(CSwfStream& out) final;

    // Largest payload the 16-bit length word can describe.
    static constexpr size_t kMaxPayload = 0xFFFF;

protected:
    explicit CSwfActionLong(uint8_t code) : code_(code) {}
    virtual void WritePayload(CSwfStream& body) const = 0;

private:
    uint8_t code_;
};

// One-byte payload: WaitForFrame2 (skip count), GetURL2 (method), GotoFrame2 (play flag).
class CSwfActionByte : public CSwfActionLong {
public:
    CSwfActionByte(uint8_t code, uint8_t value) : CSwfActionLong(code), value_(value) {}

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    uint8_t value_;
};

// One-word payload: GotoFrame (frame), Jump and If (signed branch offset).
class CSwfActionWord : public CSwfActionLong {
public:
    CSwfActionWord(uint8_t code, uint16_t value) : CSwfActionLong(code), value_(value) {}

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    uint16_t value_;
};

// One terminated string: SetTarget, GoToLabel. A string too long for the length word
// is cut so that the record stays readable.
class CSwfActionString : public CSwfActionLong {
public:
    CSwfActionString(uint8_t code, const std::string& text);

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    std::string text_;
};

// GetURL: URL and target window, each terminated; cut to fit the length word.
class CSwfActionGetUrl : public CSwfActionLong {
public:
    CSwfActionGetUrl(const std::string& url, const std::string& target);

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    std::string url_, target_;
};

// WaitForFrame: frame word and skip count.
class CSwfActionWaitForFrame : public CSwfActionLong {
public:
    CSwfActionWaitForFrame(uint16_t frame, uint8_t skipCount);

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    uint16_t frame_;
    uint8_t skipCount_;
};

// Push of a single value: a terminated string (type 0) or a 32-bit integer (type 7).
class CSwfActionPush : public CSwfActionLong {
public:
    static std::unique_ptr<CSwfActionPush> String(const std::string& value);
    static std::unique_ptr<CSwfActionPush> Integer(int32_t value);

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    CSwfActionPush(bool isInteger, std::string text, int32_t integer);

    bool isInteger_;
    std::string text_;
    int32_t integer_;
};

// A record whose payload its model has laid out already (the actions of later action
// sets, a Push of several values). Payloads longer than the length word can describe
// are cut to it.
class CSwfActionBytes : public CSwfActionLong {
public:
    CSwfActionBytes(uint8_t code, std::vector<uint8_t> payload);

protected:
    void WritePayload(CSwfStream& body) const override;

private:
    std::vector<uint8_t> payload_;
};

// Call: a length word of 0 and no payload, although the code is in the long range.
class CSwfActionCall : public CSwfActionLong {
public:
    CSwfActionCall();

protected:
    void WritePayload(CSwfStream&) const override {}
};

}  // namespace kino::swf

/*
 * Writes action records to a stream. Short actions emit their code byte alone. Each long action
 * renders its payload into a separate stream first, so the length word written after the code
 * matches the payload exactly. Constructors cut strings and byte payloads so each payload,
 * including type bytes and terminators, stays within kMaxPayload.
 */
#include "swf/swfactionwriters.h"

#include <algorithm>
#include <utility>

#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

// The first room bytes of s; a longer string would overflow the record's length word.
std::string Fit(const std::string& s, size_t room) { return s.substr(0, std::min(s.size(), room)); }

}  // namespace

void WriteActionList(CSwfStream& out, const ActionWriterList& actions) {
    for (const auto& action : actions)
        if (action) action->Write(out);
    // An empty list still gets the end byte, so it is never zero bytes long.
    out.WriteByte(kActionEnd);
}

void CSwfActionCode::Write(CSwfStream& out) { out.WriteByte(code_); }

void CSwfActionLong::Write(CSwfStream& out) {
    CSwfStream body;
    WritePayload(body);
    // Flushing before measuring makes a partly filled bit byte count toward the length.
    body.FlushBits();
    out.WriteByte(code_);
    out.WriteWord(static_cast<uint32_t>(body.TotalSize()));
    out.Append(body);
}

void CSwfActionByte::WritePayload(CSwfStream& body) const { body.WriteByte(value_); }

void CSwfActionWord::WritePayload(CSwfStream& body) const { body.WriteWord(value_); }

// One byte is kept for the terminator: a 65534-byte text gives a 65535-byte payload.
CSwfActionString::CSwfActionString(uint8_t code, const std::string& text)
    : CSwfActionLong(code), text_(Fit(text, kMaxPayload - 1)) {}

void CSwfActionString::WritePayload(CSwfStream& body) const { body.WriteString(text_, true); }

// url_ is declared before target_, so it is already cut when target_ is sized; a 65533-byte URL
// leaves the target empty and the payload at 65535 with both terminators.
CSwfActionGetUrl::CSwfActionGetUrl(const std::string& url, const std::string& target)
    : CSwfActionLong(kActionGetUrl),
      url_(Fit(url, kMaxPayload - 2)),
      target_(Fit(target, kMaxPayload - 2 - url_.size())) {}

void CSwfActionGetUrl::WritePayload(CSwfStream& body) const {
    body.WriteString(url_, true);
    body.WriteString(target_, true);
}

CSwfActionWaitForFrame::CSwfActionWaitForFrame(uint16_t frame, uint8_t skipCount)
    : CSwfActionLong(kActionWaitForFrame), frame_(frame), skipCount_(skipCount) {}

void CSwfActionWaitForFrame::WritePayload(CSwfStream& body) const {
    body.WriteWord(frame_);
    body.WriteByte(skipCount_);
}

CSwfActionPush::CSwfActionPush(bool isInteger, std::string text, int32_t integer)
    : CSwfActionLong(kActionPush),
      isInteger_(isInteger),
      text_(std::move(text)),
      integer_(integer) {}

std::unique_ptr<CSwfActionPush> CSwfActionPush::String(const std::string& value) {
    // Type byte and terminator take two of the payload bytes.
    return std::unique_ptr<CSwfActionPush>(
        new CSwfActionPush(false, Fit(value, kMaxPayload - 2), 0));
}

std::unique_ptr<CSwfActionPush> CSwfActionPush::Integer(int32_t value) {
    return std::unique_ptr<CSwfActionPush>(new CSwfActionPush(true, std::string(), value));
}

void CSwfActionPush::WritePayload(CSwfStream& body) const {
    if (isInteger_) {
        body.WriteByte(kPushInteger);
        // The cast keeps the two's-complement bits: -1 goes out as 0xFFFFFFFF.
        body.WriteDWord(static_cast<uint32_t>(integer_));
    } else {
        body.WriteByte(kPushString);
        body.WriteString(text_, true);
    }
}

CSwfActionBytes::CSwfActionBytes(uint8_t code, std::vector<uint8_t> payload)
    : CSwfActionLong(code), payload_(std::move(payload)) {
    if (payload_.size() > kMaxPayload) payload_.resize(kMaxPayload);
}

void CSwfActionBytes::WritePayload(CSwfStream& body) const {
    for (const uint8_t b : payload_) body.WriteByte(b);
}

// With no payload, Write emits the code and a length of 0.
CSwfActionCall::CSwfActionCall() : CSwfActionLong(kActionCall) {}

}  // namespace kino::swf

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "player/scriptframe.h"
#include "player/scriptheap.h"
#include "player/scripthost.h"
#include "player/scriptlimits.h"
#include "player/scriptvalue.h"

namespace kino::swf {
class CActionPush;
class CActionDefineFunction;
class CActionDefineFunction2;
class CActionGoToFrame2;
}  // namespace kino::swf

namespace kino::player {

// The prototypes of the built-in kinds of value, and the global object.
struct ScriptPrototypes {
    CScriptObject* object = nullptr;
    CScriptObject* function = nullptr;
    CScriptObject* array = nullptr;
    CScriptObject* clip = nullptr;
    CScriptObject* string = nullptr;
    CScriptObject* number = nullptr;
    CScriptObject* boolean = nullptr;
    CScriptObject* globals = nullptr;
};

// Runs the actions of SWF 4 and SWF 5 scripts against a movie's clips: the value
// stack, registers, variables of clips and function scopes, objects on the heap, and
// every bound of ScriptLimits. The heap belongs to one movie: a new movie starts over.
// The public members below the first group are what built-in functions work with.
class CScriptEngine {
public:
    CScriptEngine();
    ~CScriptEngine();
    CScriptEngine(const CScriptEngine&) = delete;
    CScriptEngine& operator=(const CScriptEngine&) = delete;

    void Run(IScriptHost& host, CClip& clip, const ActionBlock& block);
    // The text of a variable as an edit text field shows it, path read from the clip as
    // scripts of that clip read it; nothing while it is undefined or no script has run.
    std::optional<std::string> VariableText(IScriptHost& host, CClip& clip, std::string_view path);
    void StartTurn() { turnSteps_ = ScriptLimits::kTurnSteps; }
    int64_t EndedByUnknownAction() const { return endedByUnknown_; }
    int64_t CutByLimits() const { return cut_; }
    int64_t LiveObjects() const { return heap_ ? static_cast<int64_t>(heap_->Count()) : 0; }

    // For built-in functions ---------------------------------------------------------
    IScriptHost& Host() { return *host_; }
    int Version() const { return version_; }
    const ScriptPrototypes& Prototypes() const { return protos_; }
    CScriptHeap& Heap() { return *heap_; }

    // A new string value of these bytes; long strings are charged to the budget.
    CScriptValue Str(std::string_view bytes);
    // A comparison's or a test's result: a boolean, or 1 and 0 in SWF 4 files.
    CScriptValue Truth(bool value) const;

    double ToNumber(const CScriptValue& value);
    CScriptString ToString(const CScriptValue& value);
    bool ToBoolean(const CScriptValue& value);
    // Objects as numbers or strings, the built-in way: functions of the script that
    // would convert them are not called.
    CScriptValue ToPrimitive(const CScriptValue& value, bool preferString);
    std::string_view TypeName(const CScriptValue& value) const;
    bool LooseEquals(const CScriptValue& a, const CScriptValue& b);
    bool StrictEquals(const CScriptValue& a, const CScriptValue& b) const;

    CScriptObject* NewObject();
    CScriptObject* NewArray();
    CScriptObject* NewNative(NativeFunction native);
    // Defines a native method or a constant on an object.
    void DefineNative(CScriptObject* object, std::string_view name, NativeFunction native);

    // Members of any value: a clip's properties, variables and children; an array's
    // length and elements; a string's length and methods; inherited members.
    CScriptValue GetMember(const CScriptValue& object, std::string_view name);
    void SetMember(const CScriptValue& object, std::string_view name, const CScriptValue& value);

    // The live clip a value stands for, or null.
    CClip* ClipOf(const CScriptValue& value) const;
    CScriptValue ClipValue(CClip& clip);
    // A path such as "/a/b", "../b", "_root.a" or "this" from a clip; null for none.
    CClip* ResolveTarget(std::string_view path, CClip* from);

    // From 0 (inclusive) to 1 (exclusive); the same sequence every time a movie starts.
    double NextRandom();

    // Charges work proportional to a size (bytes, elements) to the budget.
    void ChargeBytes(size_t bytes);
    void ChargeItems(size_t items);

    // A frame of a timeline given as a script gives it: a number counting from 1, or a
    // string with a number or a label, with "target:" before it for another clip.
    // Gives the clip and the frame from 0, or false when they name nothing.
    bool FrameOf(const CScriptValue& frame, CClip& from, CClip*& clip, int& index);
    void GotoFrame(CClip& clip, int index, bool play);

    // Clip properties by index (0 _x ... 21 _ymouse).
    CScriptValue GetProperty(CClip& clip, int index);
    void SetProperty(CClip& clip, int index, const CScriptValue& value);

    // duplicateMovieClip and removeMovieClip of scripts.
    void Duplicate(CClip& original, std::string_view name, double depth);
    void Remove(CClip& clip);

private:
    enum class Outcome { Done, Returned, Abort };
    enum class Abort { None, Unknown, Limits };

    void StartMovie(IScriptHost& host);
    // A clip that is still on the display list (the display list keeps it), or null.
    static CClip* Live(const std::weak_ptr<CClip>& weak);
    std::shared_ptr<const std::vector<uint32_t>> OffsetsOf(const ActionBlock& block) const;

    Outcome Execute(ScriptFrame& frame, size_t first, uint32_t end);
    // Runs one action; next is the action that follows unless it changes it.
    Outcome Step(ScriptFrame& frame, size_t index, uint32_t begin, uint32_t end, size_t& next);
    // The index of the record starting at byte offset target within [begin, end], or
    // the frame's action count when there is none (which ends the body).
    size_t IndexAt(const ScriptFrame& frame, int64_t target, uint32_t begin, uint32_t end) const;
    void Stop(Abort reason);
    void Collect();

    // Stack.
    void Push(CScriptValue value);
    CScriptValue Pop();
    // count from the stack, then as many values (first popped first).
    std::vector<CScriptValue> PopArgs();
    void PushAction(ScriptFrame& frame, const swf::CActionPush& push);

    // Arithmetic, comparisons, logic and strings.
    void Arithmetic(uint8_t code);
    void Compare(uint8_t code);
    void Logic(uint8_t code);
    void StringAction(uint8_t code);
    void BitAction(uint8_t code);
    int Compare2(const CScriptValue& a, const CScriptValue& b);  // -1, 0, 1; 2 when unordered

    // Variables.
    CScriptValue GetVariable(ScriptFrame& frame, std::string_view path);
    void SetVariable(ScriptFrame& frame, std::string_view path, const CScriptValue& value);
    // A name without a path through the scope chain; found tells whether any scope had
    // it, owner which object it came from.
    CScriptValue LookupName(ScriptFrame& frame, std::string_view name, bool& found,
                            CScriptValue* owner = nullptr);
    // The object a variable path's target part names, or undefined.
    CScriptValue ResolvePathValue(ScriptFrame& frame, std::string_view path);
    CScriptValue Segment(ScriptFrame* frame, const CScriptValue& from, std::string_view name,
                         bool first);
    bool HasOwn(const CScriptValue& scope, std::string_view name);
    // DefineLocal, or DefineLocal2 (declare): a local of the function, or a variable of
    // the target in a frame script. Declaring keeps a value that is there.
    void DefineLocal(ScriptFrame& frame, std::string_view name, const CScriptValue& value,
                     bool declare);
    bool DeleteVariable(ScriptFrame& frame, std::string_view name);
    CClip* Target(ScriptFrame& frame) const;     // null when lost
    CClip* VarTarget(ScriptFrame& frame) const;  // where a script's own variables go
    // The clip a property or clip action names: a clip value, "" for the target, or a
    // path from the target.
    CClip* PathTarget(ScriptFrame& frame, const CScriptValue& path);

    // Objects and calls.
    void DefineFunction(ScriptFrame& frame, size_t index, const swf::CActionDefineFunction* plain,
                        const swf::CActionDefineFunction2* withRegisters, uint32_t end,
                        size_t& next);
    CScriptValue Call(ScriptFrame& caller, const CScriptValue& function, const CScriptValue& self,
                      std::vector<CScriptValue> args, bool construct = false);
    void CallFunctionAction(ScriptFrame& frame);
    void CallMethodAction(ScriptFrame& frame);
    void NewAction(ScriptFrame& frame, bool method);
    CScriptValue Construct(ScriptFrame& frame, const CScriptValue& constructor,
                           std::string_view name, std::vector<CScriptValue> args);
    void Enumerate(const CScriptValue& object);
    CScriptObject* ObjectOf(const CScriptValue& value) const;  // the object behind a value
    CScriptValue Inherited(CScriptObject* object, std::string_view name);
    CScriptValue ArgumentsOf(ScriptFrame& frame);

    // Timeline.
    void SetTarget(ScriptFrame& frame, const CScriptValue& target);
    void GotoFrame2(ScriptFrame& frame, const swf::CActionGoToFrame2& action);
    void CallFrame(ScriptFrame& frame);
    void GetUrl2(ScriptFrame& frame, uint8_t flags);
    void StartDrag(ScriptFrame& frame);
    // WaitForFrame: whether the frame has arrived.
    bool FrameLoaded(ScriptFrame& frame, const CScriptValue& frame1);

    IScriptHost* host_ = nullptr;
    std::weak_ptr<CClip> root_;
    int version_ = 5;
    std::unique_ptr<CScriptHeap> heap_;
    ScriptPrototypes protos_;
    uint64_t random_ = 0;

    std::vector<CScriptValue> stack_;
    std::vector<std::unique_ptr<ScriptFrame>> frames_;
    int64_t steps_ = 0;
    int64_t turnSteps_ = ScriptLimits::kTurnSteps;
    int64_t chargedBytes_ = 0;
    int convertDepth_ = 0;
    Abort abort_ = Abort::None;

    int64_t endedByUnknown_ = 0;
    int64_t cut_ = 0;

    // Player settings scripts read and write.
    double quality_ = 2;  // 0 low, 1 medium... _highquality: 2 best, 1 high, 0 low
    double focusRect_ = 1;
    double soundBufTime_ = 5;
};

}  // namespace kino::player

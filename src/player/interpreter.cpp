/*
 * Every call and counter is handed to one CScriptEngine that the interpreter owns for its whole
 * life, so the engine's type stays out of the header and the runner interface is met by delegation
 * alone.
 */
#include "player/interpreter.h"

#include "player/scriptengine.h"

namespace kino::player {

// The engine is made here, and the destructor is defaulted in this file, where CScriptEngine is a
// complete type, as a unique_ptr of it needs.
CActionInterpreter::CActionInterpreter() : engine_(std::make_unique<CScriptEngine>()) {}
CActionInterpreter::~CActionInterpreter() = default;

void CActionInterpreter::Run(IScriptHost& host, CClip& target, const ActionBlock& block) {
    engine_->Run(host, target, block);
}

std::optional<std::string> CActionInterpreter::VariableText(IScriptHost& host, CClip& clip,
                                                            const std::string& path) {
    return engine_->VariableText(host, clip, path);
}

void CActionInterpreter::StartTurn() { engine_->StartTurn(); }

int64_t CActionInterpreter::BlocksEndedByUnknownAction() const {
    return engine_->EndedByUnknownAction();
}
int64_t CActionInterpreter::BlocksCut() const { return engine_->CutByLimits(); }
int64_t CActionInterpreter::LiveObjects() const { return engine_->LiveObjects(); }

}  // namespace kino::player

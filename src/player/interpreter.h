#pragma once

#include <cstdint>
#include <memory>

#include "player/scripthost.h"

namespace kino::player {

class CScriptEngine;

// The player's action interpreter: runs the frame and button scripts of SWF 4 and SWF 5
// movies, each block within a fixed budget of actions, calls and memory
// (ScriptLimits). A block that meets an action it does not run (exceptions, classes,
// codes no action set has) ends there, quietly, and so does one that passes a limit;
// the movie plays on, and the counts below say how often either happened.
class CActionInterpreter : public IScriptRunner {
public:
    CActionInterpreter();
    ~CActionInterpreter() override;
    CActionInterpreter(const CActionInterpreter&) = delete;
    CActionInterpreter& operator=(const CActionInterpreter&) = delete;

    void Run(IScriptHost& host, CClip& target, const ActionBlock& block) override;
    void StartTurn() override;
    std::optional<std::string> VariableText(IScriptHost& host, CClip& clip,
                                            const std::string& path) override;

    // Blocks that ended at an action the interpreter does not run.
    int64_t BlocksEndedByUnknownAction() const override;
    // Blocks cut by a limit: the action budget, call depth, stack or memory.
    int64_t BlocksCut() const override;
    // Objects the scripts of the current movie hold (built-in ones included).
    int64_t LiveObjects() const;

private:
    std::unique_ptr<CScriptEngine> engine_;
};

}  // namespace kino::player

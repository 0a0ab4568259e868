/*
 * Maps an action code to a fresh, payload-free action object of the SWF 5 to 7 set, so a reader
 * can turn a code into its own class. Each case pairs a code constant with the CSimpleAction alias
 * built on that same code, so an action's class always agrees with the code it was made for.
 * Adding a code means adding both an alias in the header and a case here. The result is owned by
 * the caller.
 */
#include "swf/objectactions.h"

namespace kino::swf {

// Each call returns a new object, so two calls with the same code never share one; the switch
// gives constant-time lookup over the listed codes.
std::unique_ptr<CAction> CreateLaterCodeOnlyAction(int code) {
    // clang-format off
    switch (code) {
        case kActionThrow: return std::make_unique<CActionThrow>();
        case kActionCastOp: return std::make_unique<CActionCastOp>();
        case kActionImplementsOp: return std::make_unique<CActionImplementsOp>();
        case kActionDelete: return std::make_unique<CActionDelete>();
        case kActionDelete2: return std::make_unique<CActionDelete2>();
        case kActionDefineLocal: return std::make_unique<CActionDefineLocal>();
        case kActionCallFunction: return std::make_unique<CActionCallFunction>();
        case kActionReturn: return std::make_unique<CActionReturn>();
        case kActionModulo: return std::make_unique<CActionModulo>();
        case kActionNewObject: return std::make_unique<CActionNewObject>();
        case kActionDefineLocal2: return std::make_unique<CActionDefineLocal2>();
        case kActionInitArray: return std::make_unique<CActionInitArray>();
        case kActionInitObject: return std::make_unique<CActionInitObject>();
        case kActionTypeOf: return std::make_unique<CActionTypeOf>();
        case kActionTargetPath: return std::make_unique<CActionTargetPath>();
        case kActionEnumerate: return std::make_unique<CActionEnumerate>();
        // Add2, Less2 and Equals2 are codes of their own, apart from the SWF 4 Add, Less and
        // Equals; only these later forms are created here.
        case kActionAdd2: return std::make_unique<CActionAdd2>();
        case kActionLess2: return std::make_unique<CActionLess2>();
        case kActionEquals2: return std::make_unique<CActionEquals2>();
        case kActionToNumber: return std::make_unique<CActionToNumber>();
        case kActionToString: return std::make_unique<CActionToString>();
        // PushDuplicate and StackSwap carry no payload, unlike Push, so they belong here while
        // Push does not.
        case kActionPushDuplicate: return std::make_unique<CActionPushDuplicate>();
        case kActionStackSwap: return std::make_unique<CActionStackSwap>();
        case kActionGetMember: return std::make_unique<CActionGetMember>();
        case kActionSetMember: return std::make_unique<CActionSetMember>();
        case kActionIncrement: return std::make_unique<CActionIncrement>();
        case kActionDecrement: return std::make_unique<CActionDecrement>();
        case kActionCallMethod: return std::make_unique<CActionCallMethod>();
        case kActionNewMethod: return std::make_unique<CActionNewMethod>();
        case kActionInstanceOf: return std::make_unique<CActionInstanceOf>();
        case kActionEnumerate2: return std::make_unique<CActionEnumerate2>();
        // Each bit operation has its own alias, so signed and unsigned right shift (BitRShift and
        // BitURShift) differ by class alone.
        case kActionBitAnd: return std::make_unique<CActionBitAnd>();
        case kActionBitOr: return std::make_unique<CActionBitOr>();
        case kActionBitXor: return std::make_unique<CActionBitXor>();
        case kActionBitLShift: return std::make_unique<CActionBitLShift>();
        case kActionBitRShift: return std::make_unique<CActionBitRShift>();
        case kActionBitURShift: return std::make_unique<CActionBitURShift>();
        case kActionStrictEquals: return std::make_unique<CActionStrictEquals>();
        case kActionGreater: return std::make_unique<CActionGreater>();
        case kActionStringGreater: return std::make_unique<CActionStringGreater>();
        case kActionExtends: return std::make_unique<CActionExtends>();
        // Every other code gives nullptr, the SWF 4 actions and the actions with a payload
        // included; nothing is thrown.
        default: return nullptr;
    }
    // clang-format on
}

}  // namespace kino::swf

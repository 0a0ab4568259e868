#pragma once

#include <memory>

#include "swf/action.h"

namespace kino::swf {

// The actions without payload of the SWF 5 to 7 action sets: variables and objects,
// function calls, typed arithmetic and comparisons, bit operations, exceptions. Only a
// file read for playing holds them; each code is its own class, as in the SWF 4 set.
using CActionThrow = CSimpleAction<kActionThrow>;
using CActionCastOp = CSimpleAction<kActionCastOp>;
using CActionImplementsOp = CSimpleAction<kActionImplementsOp>;
using CActionDelete = CSimpleAction<kActionDelete>;
using CActionDelete2 = CSimpleAction<kActionDelete2>;
using CActionDefineLocal = CSimpleAction<kActionDefineLocal>;
using CActionCallFunction = CSimpleAction<kActionCallFunction>;
using CActionReturn = CSimpleAction<kActionReturn>;
using CActionModulo = CSimpleAction<kActionModulo>;
using CActionNewObject = CSimpleAction<kActionNewObject>;
using CActionDefineLocal2 = CSimpleAction<kActionDefineLocal2>;
using CActionInitArray = CSimpleAction<kActionInitArray>;
using CActionInitObject = CSimpleAction<kActionInitObject>;
using CActionTypeOf = CSimpleAction<kActionTypeOf>;
using CActionTargetPath = CSimpleAction<kActionTargetPath>;
using CActionEnumerate = CSimpleAction<kActionEnumerate>;
using CActionAdd2 = CSimpleAction<kActionAdd2>;
using CActionLess2 = CSimpleAction<kActionLess2>;
using CActionEquals2 = CSimpleAction<kActionEquals2>;
using CActionToNumber = CSimpleAction<kActionToNumber>;
using CActionToString = CSimpleAction<kActionToString>;
using CActionPushDuplicate = CSimpleAction<kActionPushDuplicate>;
using CActionStackSwap = CSimpleAction<kActionStackSwap>;
using CActionGetMember = CSimpleAction<kActionGetMember>;
using CActionSetMember = CSimpleAction<kActionSetMember>;
using CActionIncrement = CSimpleAction<kActionIncrement>;
using CActionDecrement = CSimpleAction<kActionDecrement>;
using CActionCallMethod = CSimpleAction<kActionCallMethod>;
using CActionNewMethod = CSimpleAction<kActionNewMethod>;
using CActionInstanceOf = CSimpleAction<kActionInstanceOf>;
using CActionEnumerate2 = CSimpleAction<kActionEnumerate2>;
using CActionBitAnd = CSimpleAction<kActionBitAnd>;
using CActionBitOr = CSimpleAction<kActionBitOr>;
using CActionBitXor = CSimpleAction<kActionBitXor>;
using CActionBitLShift = CSimpleAction<kActionBitLShift>;
using CActionBitRShift = CSimpleAction<kActionBitRShift>;
using CActionBitURShift = CSimpleAction<kActionBitURShift>;
using CActionStrictEquals = CSimpleAction<kActionStrictEquals>;
using CActionGreater = CSimpleAction<kActionGreater>;
using CActionStringGreater = CSimpleAction<kActionStringGreater>;
using CActionExtends = CSimpleAction<kActionExtends>;

// A fresh action of the class for one of these codes; nullptr for any other code.
std::unique_ptr<CAction> CreateLaterCodeOnlyAction(int code);

}  // namespace kino::swf

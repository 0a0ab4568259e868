/*
 * Writes StoreRegister as its code followed by a single register-number byte, and clones it.
 */
#include "swf/actionstoreregister.h"

#include "swf/swfactionwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfAction> CActionStoreRegister::CreateWriter() const {
    return std::make_unique<CSwfActionByte>(m_code, m_register);
}

std::unique_ptr<CAction> CActionStoreRegister::Clone() const {
    return std::make_unique<CActionStoreRegister>(*this);
}

}  // namespace kino::swf

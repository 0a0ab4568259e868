#include "engine/flashmanager.h"

namespace kino::engine {

int32_t CFlashManager::AllocateCharacterId() {
    const int32_t id = m_nextCharId;
    // The counter comes from the project file and may sit at the top of its range:
    // wrap as the stored 32-bit value would rather than overflow.
    m_nextCharId = static_cast<int32_t>(static_cast<uint32_t>(m_nextCharId) + 1u);
    return id;
}

}  // namespace kino::engine

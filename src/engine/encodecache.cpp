/*
 * Keys each encode by what it reads and how, and keeps finished encodes in a least-recently-used
 * cache bounded by bytes. order_ lists entries newest first, and index_ maps each key to its list
 * node. Find and Store both move a key to the front, and Store evicts from the back. One mutex
 * guards every access. Results are shared pointers, so bytes a caller holds outlive their
 * eviction.
 */
#include "engine/encodecache.h"

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace kino::engine {

EncodeKey MakeEncodeKey(uint32_t kind, std::span<const uint8_t> input, int32_t p1, int32_t p2,
                        int32_t p3) {
    EncodeKey key;
    key.kind = kind;
    key.size = input.size();
    key.hashA = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    // A second, unrelated checksum, so that two inputs must agree on both to be taken
    // for the same.
    uLong crc = crc32(0L, Z_NULL, 0);
    size_t at = 0;
    while (at < input.size()) {
        // crc32 takes its length as uInt, so the input is fed in slices of at most 1 GiB; a 3 GiB
        // input takes three calls, each continuing the previous checksum.
        const size_t n = std::min<size_t>(input.size() - at, 1u << 30);
        crc = crc32(crc, input.data() + at, static_cast<uInt>(n));
        at += n;
    }
    key.hashB = static_cast<uint32_t>(crc);
    key.p1 = p1;
    key.p2 = p2;
    key.p3 = p3;
    return key;
}

size_t CEncodeCache::KeyHash::operator()(const EncodeKey& k) const {
    // This only spreads the fields over the bits. index_ still compares whole keys with
    // operator==, so two keys that hash alike never share an entry.
    return static_cast<size_t>(k.hashA ^ (uint64_t{k.hashB} << 17) ^ (k.size * 31) ^
                               (uint64_t{k.kind} << 56) ^
                               (static_cast<uint64_t>(static_cast<uint32_t>(k.p1)) << 7) ^
                               (static_cast<uint64_t>(static_cast<uint32_t>(k.p2)) << 29) ^
                               (static_cast<uint64_t>(static_cast<uint32_t>(k.p3)) << 43));
}

CEncodeCache::Bytes CEncodeCache::Find(const EncodeKey& key) {
    const std::lock_guard guard(lock_);
    const auto it = index_.find(key);
    if (it == index_.end()) {
        ++misses_;
        return nullptr;
    }
    ++hits_;
    // Moves the node to the front without copying it, so the iterator held in index_ stays valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->bytes;
}

CEncodeCache::Bytes CEncodeCache::Store(const EncodeKey& key, std::vector<uint8_t> result) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(result));
    const std::lock_guard guard(lock_);
    if (bytes->size() > budget_) return bytes;  // would push out everything else
    if (const auto it = index_.find(key); it != index_.end()) {
        held_ -= it->second->bytes->size();
        order_.erase(it->second);
        index_.erase(it);
    }
    held_ += bytes->size();
    order_.push_front({key, bytes});
    index_[key] = order_.begin();
    // The new entry sits at the front and is no larger than the budget, so eviction stops before
    // it reaches that entry.
    while (held_ > budget_ && !order_.empty()) {
        held_ -= order_.back().bytes->size();
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    return bytes;
}

void CEncodeCache::Clear() {
    const std::lock_guard guard(lock_);
    order_.clear();
    index_.clear();
    held_ = 0;
}

size_t CEncodeCache::HeldBytes() const {
    const std::lock_guard guard(lock_);
    return held_;
}

size_t CEncodeCache::Hits() const {
    const std::lock_guard guard(lock_);
    return hits_;
}

size_t CEncodeCache::Misses() const {
    const std::lock_guard guard(lock_);
    return misses_;
}

CEncodeCache& CEncodeCache::Shared() {
    // Built on first use, thread-safely, as a function-local static; 512 << 20 is 536,870,912
    // bytes.
    static CEncodeCache cache(size_t{512} << 20);
    return cache;
}

}  // namespace kino::engine

#pragma once
// Intrusive reference counting for scene-graph objects. The scene graph owns nodes through
// RefPtr; game code keeps plain, non-owning pointers.

#include <cstdint>
#include <utility>

namespace gg {

/// Base of every reference-counted engine object. A new object starts with a count of 0 and
/// is deleted when the last RefPtr lets go of it.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    /// Adds one owner.
    void retain() { ++refs_; }
    /// Drops one owner; deletes the object when none is left.
    void release() {
        if (--refs_ <= 0) delete this;
    }
    /// Current number of owners.
    [[nodiscard]] int32_t referenceCount() const { return refs_; }

private:
    int32_t refs_ = 0;
};

/// An owning smart pointer for Ref objects.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }  // NOLINT
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    [[nodiscard]] T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

/// Makes a new reference-counted object owned by the returned pointer.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace gg

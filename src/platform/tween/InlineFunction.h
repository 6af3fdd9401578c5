#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

// A callable kept inside the object, never on the heap, so that pooled tweens allocate nothing.
// Anything up to `Capacity` bytes fits: a lambda capturing a few pointers or values, or a
// std::function (whatever that allocated for itself is the caller's).
template <typename Signature, size_t Capacity = 48>
class InlineFunction;

template <typename R, typename... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        Assign<D>(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { reset(); }

    void reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) { return ops_->invoke(storage_, std::forward<Args>(args)...); }

private:
    template <typename T>
    struct IsStdFunction : std::false_type {};
    template <typename S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*relocate)(void* to, void* from);
        void (*destroy)(void*);
    };
    template <typename D>
    static constexpr Ops kOps = {
        [](void* p, Args&&... args) -> R {
            return (*static_cast<D*>(p))(std::forward<Args>(args)...);
        },
        [](void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };

    template <typename D, typename F>
    void Assign(F&& f) {
        static_assert(sizeof(D) <= Capacity,
                      "callable too large to keep inline: capture a pointer to your object "
                      "instead of copies of its fields");
        static_assert(alignof(D) <= alignof(void*), "callable over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "callable must move without throwing");
        if constexpr (std::is_pointer_v<D> || IsStdFunction<D>::value)
            if (!f) return;
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        ops_ = &kOps<D>;
    }
    void MoveFrom(InlineFunction& o) {
        if (!o.ops_) return;
        o.ops_->relocate(storage_, o.storage_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    // The operations first: a call reads them and the start of the capture from one cache line.
    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char storage_[Capacity];
};

#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

// Owning pointers for GLib resources, so that a reference is released however
// the function that holds it ends.
namespace tarnwick::shell::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

struct GFree {
  void operator()(gpointer memory) const noexcept { g_free(memory); }
};

struct GBytesUnref {
  void operator()(GBytes* bytes) const noexcept { g_bytes_unref(bytes); }
};

// Gives a resource back with `release`, a GLib-style free or unref function.
template <auto release>
struct Release {
  template <typename T>
  void operator()(T* resource) const noexcept {
    release(resource);
  }
};

// Owns one resource that is not a GObject (a main loop, an error, a boxed
// value of the engine's).
template <typename T, auto release>
using GOwned = std::unique_ptr<T, Release<release>>;

using GMainLoopPtr = GOwned<GMainLoop, g_main_loop_unref>;

using GErrorPtr = GOwned<GError, g_error_free>;

// Holds one reference to a GObject of type T.
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Memory GLib hands over to be freed with g_free, such as a built string.
using GCharPtr = std::unique_ptr<gchar, GFree>;

using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

// Takes over a reference the caller already owns (a new object, a returned
// full reference); a floating reference is made a normal one first.
template <typename T>
GObjectPtr<T> adopt(T* object) {
  if (object != nullptr && g_object_is_floating(object) != FALSE) {
    g_object_ref_sink(object);
  }
  return GObjectPtr<T>(object);
}

// Adds a reference of its own to an object someone else owns.
template <typename T>
GObjectPtr<T> share(T* object) {
  return GObjectPtr<T>(object == nullptr ? nullptr : static_cast<T*>(g_object_ref(object)));
}

// A pointer to a GObject that does not keep it alive: get() gives a
// reference of its own while the object lives, else nothing.
template <typename T>
class WeakRef {
 public:
  explicit WeakRef(T* object) { g_weak_ref_init(&ref_, object); }
  WeakRef(const WeakRef&) = delete;
  WeakRef& operator=(const WeakRef&) = delete;
  WeakRef(WeakRef&&) = delete;
  WeakRef& operator=(WeakRef&&) = delete;
  ~WeakRef() { g_weak_ref_clear(&ref_); }

  GObjectPtr<T> get() { return GObjectPtr<T>(static_cast<T*>(g_weak_ref_get(&ref_))); }

 private:
  GWeakRef ref_{};
};

// An event source of the default main context (a timer, a watched file
// descriptor), removed when this goes.
class UniqueSource {
 public:
  UniqueSource() = default;
  explicit UniqueSource(guint id) : id_(id) {}
  UniqueSource(const UniqueSource&) = delete;
  UniqueSource& operator=(const UniqueSource&) = delete;
  UniqueSource(UniqueSource&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  UniqueSource& operator=(UniqueSource&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~UniqueSource() { reset(); }

  void reset() {
    if (id_ != 0) {
      g_source_remove(id_);
      id_ = 0;
    }
  }

  // The source has ended by itself (its function returned G_SOURCE_REMOVE).
  void ended() { id_ = 0; }

 private:
  guint id_ = 0;
};

// Hands `owned` to `object`, which deletes it when it is finalized; `key`
// finds it again with g_object_get_data.
template <typename T>
T& attach(GObject* object, const char* key, std::unique_ptr<T> owned) {
  T& kept = *owned;
  g_object_set_data_full(
      object, key, owned.release(),
      +[](gpointer data) { std::default_delete<T>()(static_cast<T*>(data)); });
  return kept;
}

// Calls `(owner.*fire)()` once, `milliseconds` from now, unless the timer it
// keeps in `owner.*slot` is reset first or goes with its owner.
template <auto slot, auto fire, typename Owner>
void startTimer(Owner& owner, guint milliseconds) {
  owner.*slot = UniqueSource(g_timeout_add(
      milliseconds,
      +[](gpointer data) -> gboolean {
        auto& self = *static_cast<Owner*>(data);
        (self.*slot).ended();
        (self.*fire)();
        return G_SOURCE_REMOVE;
      },
      &owner));
}

}  // namespace tarnwick::shell::gtk

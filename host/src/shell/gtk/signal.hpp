#pragma once

#include <glib-object.h>

#include <concepts>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

// Signal handlers whose types the compiler checks: the handler's first
// parameter is the instance it is connected to and its last one the data
// passed with it, where G_CALLBACK would take any function at all.
namespace tarnwick::shell::gtk {

namespace detail {

template <typename... Params>
using First = std::tuple_element_t<0, std::tuple<Params...>>;

template <typename... Params>
using Last = std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>;

template <typename Instance, typename Data, typename... Params>
concept HandlerOf =
    sizeof...(Params) >= 2 &&
    std::same_as<First<Params...>, Instance*>&& std::same_as<Last<Params...>, Data*>;

template <typename Data>
gpointer untyped(Data* data) {
  // GLib's data pointer is untyped; the handler gets back exactly this type.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
  return const_cast<std::remove_const_t<Data>*>(data);
}

}  // namespace detail

// Connects `handler(Instance*, ..., Data*)` with `data`, which must outlive
// the connection. Returns the handler id.
template <typename Instance, typename Result, typename... Params, typename Data>
requires detail::HandlerOf<Instance, Data, Params...> gulong
connect(Instance* instance, const char* signal, Result (*handler)(Params...), Data* data,
        GConnectFlags flags = static_cast<GConnectFlags>(0)) {
  return g_signal_connect_data(instance, signal, reinterpret_cast<GCallback>(handler),
                               detail::untyped(data), nullptr, flags);
}

// The same for a handler that owns its data: it is deleted when the handler
// is disconnected, at the latest when the instance goes.
template <typename Instance, typename Result, typename... Params, typename Data>
requires detail::HandlerOf<Instance, Data, Params...> gulong connect(Instance* instance,
                                                                     const char* signal,
                                                                     Result (*handler)(Params...),
                                                                     std::unique_ptr<Data> data) {
  return g_signal_connect_data(
      instance, signal, reinterpret_cast<GCallback>(handler), data.release(),
      +[](gpointer owned, GClosure* /*closure*/) {
        std::default_delete<Data>()(static_cast<Data*>(owned));
      },
      static_cast<GConnectFlags>(0));
}

// A handler that takes no data: its last parameter is the unused gpointer.
template <typename Instance, typename Result, typename... Params>
requires detail::HandlerOf<Instance, void, Params...> gulong connect(Instance* instance,
                                                                     const char* signal,
                                                                     Result (*handler)(Params...)) {
  return connect(instance, signal, handler, static_cast<void*>(nullptr));
}

// A captureless lambda stands for the function it converts to.
template <typename Instance, typename Lambda, typename... Data>
requires(!std::is_pointer_v<Lambda>) && requires(Lambda lambda) { +lambda; }
gulong connect(Instance* instance, const char* signal, Lambda handler, Data... data) {
  return connect(instance, signal, +handler, std::move(data)...);
}

// A handler connected for as long as its owner lives: it is disconnected
// when this goes, unless the instance has already gone (and took it along).
class SignalConnection {
 public:
  SignalConnection(gpointer instance, gulong id) : id_(id) {
    g_weak_ref_init(&instance_, instance);
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection(SignalConnection&&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  SignalConnection& operator=(SignalConnection&&) = delete;
  ~SignalConnection() {
    if (gpointer instance = g_weak_ref_get(&instance_); instance != nullptr) {
      g_signal_handler_disconnect(instance, id_);
      g_object_unref(instance);
    }
    g_weak_ref_clear(&instance_);
  }

 private:
  GWeakRef instance_{};
  gulong id_;
};

}  // namespace tarnwick::shell::gtk

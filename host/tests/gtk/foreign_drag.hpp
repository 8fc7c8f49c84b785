#pragma once

#include <memory>
#include <optional>

namespace tarnwick::testing {

// What the drop target told the source.
struct DragAnswer {
  bool accepted;
};

// A drag from another program, as a file manager starts it: a client of its
// own on the display that speaks the XDND protocol to a window and offers a
// file's address (text/uri-list). X11 names stay out of this header, whose
// users include GoogleTest.
class ForeignDrag {
 public:
  ForeignDrag();
  ForeignDrag(const ForeignDrag&) = delete;
  ForeignDrag& operator=(const ForeignDrag&) = delete;
  ForeignDrag(ForeignDrag&&) = delete;
  ForeignDrag& operator=(ForeignDrag&&) = delete;
  ~ForeignDrag();

  // Enters `target`, a top-level X window.
  void enter(unsigned long target);
  // Moves to a position on the screen over the target entered.
  void moveTo(int rootX, int rootY);
  void drop();

  // Reads what the target has sent and answers its requests for the data.
  void poll();
  // The target's latest XdndStatus and its XdndFinished, once they came.
  [[nodiscard]] std::optional<DragAnswer> status() const { return status_; }
  [[nodiscard]] std::optional<DragAnswer> finished() const { return finished_; }

 private:
  struct Client;
  std::unique_ptr<Client> client_;
  std::optional<DragAnswer> status_;
  std::optional<DragAnswer> finished_;
};

}  // namespace tarnwick::testing

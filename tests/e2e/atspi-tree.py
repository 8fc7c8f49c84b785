"""Prints, as JSON, the accessibility tree that a screen reader reads from
the AT-SPI bus for the application of one process: each node's role, name,
states and children.

    atspi-tree.py PID

Exits 2 when no application of that process is on the bus."""
import json
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402


def node_of(accessible):
    states = accessible.get_state_set().get_states()
    children = (accessible.get_child_at_index(i) for i in range(accessible.get_child_count()))
    return {
        'role': accessible.get_role_name(),
        'name': accessible.get_name(),
        'states': sorted(Atspi.StateType(state).value_nick for state in states),
        'children': [node_of(child) for child in children if child is not None],
    }


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_process_id() == pid:
            json.dump(node_of(application), sys.stdout)
            return 0
    print(f'no application of process {pid} on the accessibility bus', file=sys.stderr)
    return 2


sys.exit(main())

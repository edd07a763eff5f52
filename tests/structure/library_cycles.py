#!/usr/bin/env python3
"""Fails when the host's libraries link in a circle.

Reads the link graph CMake writes at configure time, one library a line:
    <library>: <library it links> <library it links> ...
and prints the circles it meets as "a -> b -> a" (at least one in every knot). A library that needs another's services
takes them as arguments or from a library below both; two libraries that call each other
are one subsystem in two halves.
"""
import sys


def read_graph(path):
    graph = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if not line.strip():
                continue
            library, _, links = line.partition(":")
            graph[library.strip()] = links.split()
    return graph


def find_cycles(graph):
    """The circles a depth-first walk closes, each once, written from its least name."""
    cycles = set()
    state = {}  # library -> "open" while on the walk's path, "done" once all of its links are seen
    path = []

    def walk(library):
        state[library] = "open"
        path.append(library)
        for link in graph.get(library, []):
            if state.get(link) == "open":
                circle = path[path.index(link):]
                start = circle.index(min(circle))
                cycles.add(tuple(circle[start:] + circle[:start]))
            elif link not in state:
                walk(link)
        path.pop()
        state[library] = "done"

    for library in sorted(graph):
        if library not in state:
            walk(library)
    return sorted(cycles)


def main():
    if len(sys.argv) != 2:
        print("usage: library_cycles.py <link graph file>", file=sys.stderr)
        return 2
    cycles = find_cycles(read_graph(sys.argv[1]))
    for circle in cycles:
        print("libraries in a circle: " + " -> ".join(circle + (circle[0],)))
    if not cycles:
        print("no library links back to itself")
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())

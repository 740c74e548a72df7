#!/usr/bin/env python3
"""Groups a target's C++ sources into unity batches whose files declare no
file-local name twice.

Input (argument 1): lines "target<TAB>source". Output (argument 2): lines
"target<TAB>source<TAB>group" for the sources that join a batch; the others
are compiled alone. Argument 3: the batch size.

A file-local name is one declared at file scope inside an anonymous
namespace or with `static`, or a type alias or namespace alias at file
scope. A file that defines a macro it does not undefine, or whose file-local
names include a namespace or a file-scope class of the project's headers
(argument 4: the source folder), is compiled alone.
"""
import collections
import glob
import os
import re
import sys

IDENT = re.compile(r'[A-Za-z_]\w*')


def strip(src):
    """Source without comments, string and character literals, preprocessor lines."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith('//', i):
            j = src.find('\n', i)
            i = n if j < 0 else j
        elif src.startswith('/*', i):
            j = src.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
        elif c == 'R' and src.startswith('R"', i) and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == '_')):
            m = re.match(r'R"([^(]*)\(', src[i:])
            end = src.find(')' + m.group(1) + '"', i) if m else -1
            i = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""')
        elif c in '"\'':
            j = i + 1
            while j < n and src[j] != c:
                j += 2 if src[j] == '\\' else 1
            i = j + 1
            out.append('""')
        elif c == '#' and (i == 0 or src[src.rfind('\n', 0, i) + 1:i].strip() == ''):
            j = i
            while True:
                k = src.find('\n', j)
                if k < 0:
                    j = n
                    break
                if src[k - 1] != '\\':
                    j = k
                    break
                j = k + 1
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def macros(src):
    defined = set(re.findall(r'^\s*#\s*define\s+(\w+)', src, re.M))
    undefined = set(re.findall(r'^\s*#\s*undef\s+(\w+)', src, re.M))
    return defined - undefined


def file_local_names(src, exported=None):
    """Names declared at file scope with internal linkage, or aliases. With
    exported (a dict), the names declared in each named namespace are kept
    there too, by namespace."""
    code = strip(src)
    names = set()
    spaces = []
    tokens = re.findall(r'[A-Za-z_]\w*|::|\S', code)
    # stack of scopes: 'anon', 'ns', 'other'
    stack = []
    stmt = []          # tokens of the current statement at the scope's own level
    paren = 0
    pending = None     # what the next '{' opens
    for idx, t in enumerate(tokens):
        local = all(s in ('anon', 'ns') for s in stack)
        in_anon = 'anon' in stack or (exported is not None and bool(spaces) and spaces[-1][0] == len(stack))
        if t == '(':
            paren += 1
            if paren == 1 and local and stmt:
                prev = stmt[-1]
                before = stmt[-2] if len(stmt) > 1 else ''
                if IDENT.fullmatch(prev) and before not in ('::', '.', '->') and prev not in KEYWORDS:
                    if in_anon or 'static' in stmt:
                        names.add(prev)
            stmt.append(t)
            continue
        if t == ')':
            paren = max(0, paren - 1)
            stmt.append(t)
            continue
        if paren:
            continue
        if t == '{':
            if local and stmt:
                if stmt[0] == 'namespace':
                    kind = 'anon' if len(stmt) == 1 else 'ns'
                    stack.append(kind)
                    if kind == 'ns':
                        spaces.append((len(stack), stmt[-1], names))
                        names = set()
                    stmt = []
                    continue
                if stmt[0] == 'extern':
                    stack.append('ns')
                    stmt = []
                    continue
                note_decl(stmt, in_anon, names)
            stack.append('other')
            stmt = []
            continue
        if t == '}':
            if spaces and spaces[-1][0] == len(stack):
                depth, space, outer = spaces.pop()
                if exported is not None:
                    exported.setdefault(space, set()).update(names)
                else:
                    outer |= names
                names = outer
            if stack:
                stack.pop()
            stmt = []
            continue
        if not local:
            continue
        if t == ';':
            note_decl(stmt, in_anon, names)
            stmt = []
            continue
        if t in ('=', '[') and stmt and '=' not in stmt:
            prev = stmt[-1]
            before = stmt[-2] if len(stmt) > 1 else ''
            if stmt[0] in ('using', 'namespace') and len(stmt) == 2 and t == '=':
                names.add(stmt[1])
            elif (in_anon or 'static' in stmt) and IDENT.fullmatch(prev) and prev not in KEYWORDS \
                    and before != '::' and 'operator' not in stmt:
                names.add(prev)
        stmt.append(t)
    return names


def note_decl(stmt, in_anon, names):
    if not stmt:
        return
    if stmt[0] in ('struct', 'class', 'enum', 'union'):
        rest = [x for x in stmt[1:] if x not in ('class', 'struct')]
        if rest and IDENT.fullmatch(rest[0]) and in_anon:
            names.add(rest[0])
        return
    if stmt[0] == 'template':
        # template <...> struct X / X f(...): the name after the closing '>'
        depth = 0
        for k, x in enumerate(stmt):
            if x == '<':
                depth += 1
            elif x == '>':
                depth -= 1
                if depth == 0:
                    note_decl(stmt[k + 1:], in_anon, names)
                    return
        return
    if stmt[0] == 'using' and len(stmt) >= 2 and stmt[1] != 'namespace':
        # using X::y;  brings y in
        if IDENT.fullmatch(stmt[-1]):
            names.add(stmt[-1])
        return
    if (in_anon or 'static' in stmt) and len(stmt) >= 2 and IDENT.fullmatch(stmt[-1]) \
            and stmt[-2] != '::' and stmt[-1] not in KEYWORDS and stmt[0] not in ('return', 'typedef'):
        names.add(stmt[-1])
    if stmt[0] == 'typedef' and IDENT.fullmatch(stmt[-1]):
        names.add(stmt[-1])


KEYWORDS = {
    'if', 'for', 'while', 'switch', 'return', 'sizeof', 'alignof', 'decltype', 'static_assert',
    'const', 'constexpr', 'static', 'inline', 'auto', 'void', 'int', 'bool', 'char', 'double',
    'operator', 'noexcept', 'override', 'final', 'new', 'delete', 'throw', 'catch', 'try',
    'Q_OBJECT', 'Q_DECLARE_METATYPE', 'Q_ENUM', 'Q_PROPERTY', 'Q_GLOBAL_STATIC', 'TEST', 'TEST_F',
    'TEST_P', 'INSTANTIATE_TEST_SUITE_P', 'TYPED_TEST', 'Q_DECLARE_FLAGS',
}


HEADERS = {}


def header_names(path):
    """(name, header) pairs a project header brings into the files that
    include it: its file-local names and those of a namespace it opens with
    a using-directive at file scope."""
    if path not in HEADERS:
        src = open(path, encoding='utf-8').read()
        exported = {}
        names = file_local_names(src, exported)
        for space in re.findall(r'^using namespace (\w+)\s*;', src, re.M):
            names |= exported.get(space, set())
        HEADERS[path] = {(n, path) for n in names}
        for header in included(path, src):
            HEADERS[path] |= header_names(header)
    return HEADERS[path]


def included(path, src):
    """Project headers a file includes, found beside it or from the source root."""
    out = []
    for inc in re.findall(r'^\s*#\s*include\s+"([^"]+)"', src, re.M):
        for base in (os.path.dirname(path), ROOT, os.path.join(ROOT, 'tests')):
            cand = os.path.normpath(os.path.join(base, inc))
            if os.path.isfile(cand):
                out.append(cand)
                break
    return out


def clash(a, b):
    """Whether two sets of (name, origin) pairs share a name of different origins."""
    byname = {}
    for n, o in a:
        byname.setdefault(n, set()).add(o)
    return any(n in byname and byname[n] != {o} for n, o in b)


ROOT = '.'


def main():
    global ROOT
    ROOT = sys.argv[4]
    lines = open(sys.argv[1], encoding='utf-8').read().split('\n')
    size = int(sys.argv[3])
    by_target = collections.OrderedDict()
    for line in lines:
        if '\t' in line:
            target, path = line.split('\t', 1)
            by_target.setdefault(target, []).append(path)
    spaces = set()
    for path in glob.glob(os.path.join(sys.argv[4], '**', '*.h'), recursive=True):
        if os.sep + 'build' in path[len(sys.argv[4]):]:
            continue
        text = open(path, encoding='utf-8').read()
        spaces |= set(re.findall(r'^namespace\s+(\w+)\s*\{', text, re.M))
        spaces |= set(re.findall(r'^(?:class|struct)\s+(\w+)\b(?!\s*;)', text, re.M))
    out = []
    for target, paths in by_target.items():
        groups = []    # [names, count]
        for path in sorted(set(paths)):
            if not path.endswith('.cpp'):
                continue
            try:
                src = open(path, encoding='utf-8').read()
            except OSError:
                continue
            if macros(src):
                continue
            names = {(n, path) for n in file_local_names(src)}
            for header in included(path, src):
                names |= header_names(header)
            if {n for n, _ in names} & spaces:
                continue
            for k, g in enumerate(groups):
                if g[1] < size and not clash(g[0], names):
                    g[0] |= names
                    g[1] += 1
                    out.append(f'{target}\t{path}\t{k}')
                    break
            else:
                groups.append([set(names), 1])
                out.append(f'{target}\t{path}\t{len(groups) - 1}')
    open(sys.argv[2], 'w', encoding='utf-8').write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()

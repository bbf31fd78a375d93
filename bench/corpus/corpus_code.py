"""C++ source and an HTML page for make-corpus.py.

Each stream makes a pool of blocks (a function, a class, a run of
preprocessor lines; a section of the page, a <style> or <script> element)
once and then yields, without end, chunks of blocks drawn from it at random.
Every drawn block gets its own number in its names, so no two definitions
are alike. A chunk is a one-column tuple of encoded blocks.
"""
import corpus_text

CHUNK = 256    # blocks per chunk
POOL = 4096    # blocks in a pool
MARK = "\x01"  # stands for the block's number in a pooled block
INDENT = "    "


def numbered(rng, pool):
    """Blocks drawn from pool with MARK replaced by a running number."""
    count = 0
    while True:
        blocks = []
        for block in rng.choices(pool, k=CHUNK):
            count += 1
            blocks.append(block.replace(MARK, str(count)).encode("utf-8"))
        yield (blocks,)


# ---------------------------------------------------------------- C++

NAMES = ("line", "text", "buffer", "offset", "count", "index", "style", "width", "height",
         "font", "glyph", "row", "col", "pos", "len", "cap", "data", "size", "flags", "mode",
         "token", "state", "cursor", "anchor", "range", "chunk", "bytes", "codePage", "result")
TYPES = ("LineList", "TextDecoder", "StyleTable", "LineIndex", "GlyphCache", "Highlighter",
         "WrapLayout", "HexPager", "Utf8Reader", "Cp949Table", "PageWriter", "Bookmark")
SCALARS = ("int", "unsigned", "long", "char", "bool", "double", "float", "std::size_t",
           "std::uint32_t", "std::int64_t", "char16_t", "wchar_t")
CLASS_TYPES = ("std::string", "std::u16string", "std::vector<int>", "std::wstring")
STRINGS = (r'"hello, world\n"', r'"tab\there"', r'"quote \"inside\" string"', r'"back\\slash"',
           r'"\x41\x42\u00e9"', r'u8"UTF-8 \ud55c"', r'u"wide \u0041"', r'L"path\\to\\file.txt"',
           r'R"(raw \n string with "quotes")"', r'"/* not a comment */"', r'"// nor this"',
           r'"%s:%d: %s\n"', r'R"x(a )" inside)x"', r'"\0\a\b\f\v\?"', r'"line\r\n"')
CHARS = (r"'a'", r"'\n'", r"'\''", r"'\\'", r"'\x41'", r"'\0'", r"u'\u00e9'", r"L'\t'", r"'\"'")
NUMBERS = ("0", "1", "2", "42", "0x1F", "0xFFFF", "0b1010", "1'000'000", "3.14159", "1.5e-3",
           "2.0f", "42u", "100ULL", "077", ".5", "1e10", "0x7fffffffL", "0x1p-3", "255", "-1")
OPERATORS = ("+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^", "&&", "||", "==", "!=", "<", ">=")
NOTES = ("update", "TODO: overflow?", "keep in sync with the table", "hot path", "see below",
         "never negative", "bytes, not characters", "FIXME", "one past the end")


def cpp_pool(rng):
    def ident():
        return rng.choice(NAMES) + rng.choice(("", "", "_", "Count", "Index", "Pos", str(rng.randrange(10))))

    def expr(depth=0):
        k = rng.randrange(7 if depth < 2 else 4)
        if k == 0:
            return rng.choice(NUMBERS)
        if k == 1:
            return ident()
        if k == 2:
            return rng.choice(STRINGS + CHARS) if rng.random() < 0.4 else ident() + ".size()"
        if k == 3:
            return "%s->%s" % (ident(), ident())
        if k == 4:
            return "(%s %s %s)" % (expr(depth + 1), rng.choice(OPERATORS), expr(depth + 1))
        if k == 5:
            return "%s(%s, %s)" % (rng.choice(("std::min", "std::max", "Compute", "Lookup", "std::clamp")),
                                   expr(depth + 1), expr(depth + 1))
        return "static_cast<%s>(%s)" % (rng.choice(SCALARS), expr(depth + 1))

    def stmt(pad, depth):
        k = rng.randrange(12 if depth < 3 else 6)
        if k < 2:
            return "%s%s %s = %s;\n" % (pad, rng.choice(SCALARS + ("auto", "const auto")), ident(), expr())
        if k < 4:
            return "%s%s %s= %s;  // %s\n" % (pad, ident(), rng.choice("+-*|&^"), expr(), rng.choice(NOTES))
        if k == 4:
            return "%sreturn %s;\n" % (pad, expr())
        if k == 5:
            return "%s%s.push_back(%s);\n" % (pad, ident(), expr())
        inner = pad + INDENT
        body = "".join(stmt(inner, depth + 1) for _ in range(rng.randrange(1, 4)))
        if k == 6:
            return "%sif (%s) {\n%s%s} else {\n%s%s}\n" % (pad, expr(), body, pad, stmt(inner, depth + 1), pad)
        if k == 7:
            return "%sfor (std::size_t i = 0; i < %s; ++i) {\n%s%s}\n" % (pad, expr(), body, pad)
        if k == 8:
            return "%sfor (const auto& %s : %s) {\n%s%s}\n" % (pad, ident(), ident(), body, pad)
        if k == 9:
            return "%swhile (%s %s %s) {\n%s%s}\n" % (pad, ident(), rng.choice(("<", "!=", ">")),
                                                    rng.choice(NUMBERS), body, pad)
        if k == 10:
            return "%sauto %s = [&](%s %s) -> bool {\n%s%s};\n" % (pad, ident(), rng.choice(SCALARS), ident(),
                                                                 body, pad)
        cases = "".join("%scase %s:\n%s%sbreak;\n" % (inner, rng.choice(NUMBERS[:7] + CHARS[:3] + ("kMax",)),
                                                     stmt(inner + INDENT, depth + 1), inner + INDENT)
                        for _ in range(rng.randrange(1, 4)))
        return "%sswitch (%s) {\n%s%sdefault:\n%s%sbreak;\n%s}\n" % (pad, ident(), cases, inner, inner, INDENT, pad)

    def function():
        doc = ""
        if rng.random() < 0.4:
            doc = "\n// %s %s: %s.\n" % (rng.choice(TYPES), rng.choice(("decodes one chunk", "splits lines",
                                                                        "maps a style", "draws a row")),
                                         rng.choice(("returns the count", "never throws", "O(n) in the bytes")))
        body = "".join(stmt(INDENT, 0) for _ in range(rng.randrange(2, 9)))
        return "%s\n%s %s::%s%s(%s %s, const %s& %s)%s {\n%s}\n" % (
            doc, rng.choice(SCALARS + CLASS_TYPES + ("void",)), rng.choice(TYPES),
            rng.choice(("Get", "Set", "Load", "Draw", "Find", "Wrap")), MARK, rng.choice(SCALARS), ident(),
            rng.choice(TYPES + CLASS_TYPES), ident(), rng.choice(("", " const", " noexcept")), body)

    def klass():
        fields = "".join("    %s %s%d_{%s};\n" % (rng.choice(SCALARS), ident(), i, rng.choice(NUMBERS))
                         for i in range(rng.randrange(2, 7)))
        template = "template <typename T, int N = %d>\n" % rng.randrange(64) if rng.random() < 0.5 else ""
        name = rng.choice(TYPES) + MARK
        return ("\n/*\n * %s keeps %s.\n *\n * \"quotes\" and // inside a block comment.\n */\n"
                "%sclass %s final : public %s {\npublic:\n    explicit %s(int n) : count_(n) {}\n"
                "    ~%s() override = default;\n    int Count() const noexcept { return count_; }  // inline\n"
                "\nprivate:\n    int count_ = 0;\n%s};\n") % (
            name, rng.choice(("the lines", "one style per row", "the glyphs")), template, name,
            rng.choice(TYPES), name, name, fields)

    def enum():
        values = ",\n".join("    k%s%d = %s" % (rng.choice(NAMES).capitalize(), i, rng.choice(NUMBERS[:8]))
                            for i in range(rng.randrange(3, 9)))
        return "\nenum class %s%s : std::uint8_t {\n%s,\n};\n" % (rng.choice(TYPES), MARK, values)

    def preprocessor():
        k = rng.randrange(3)
        if k == 0:
            return "".join("#include <%s>\n" % h for h in rng.sample(
                ("algorithm", "cstdint", "cstring", "map", "memory", "string", "string_view", "vector"), 3)) + \
                '#include "%s.h"\n' % rng.choice(TYPES)
        if k == 1:
            return ("\n#define CHECK_%s(x)                       \\\n  do {                                 \\\n"
                    "    if (!(x)) Fail(#x, __FILE__, __LINE__); \\\n  } while (0)\n") % MARK
        return ("\n#if defined(_WIN32) && %s\n#  define OV_EXPORT __declspec(dllexport)\n#elif __GNUC__ >= %d\n"
                "#  define OV_EXPORT __attribute__((visibility(\"default\")))\n#else\n#  define OV_EXPORT\n"
                "#endif  // _WIN32\n#pragma once\n") % (rng.choice(("1", "0", "OV_DEBUG")), rng.randrange(4, 14))

    def table():
        rows = ",\n".join("    " + ", ".join("0x%04X" % rng.randrange(0x10000) for _ in range(8))
                          for _ in range(rng.randrange(2, 12)))
        return "\n// Code points for lead byte 0x%02X.\nstatic constexpr std::uint16_t kTable%s[] = {\n%s,\n};\n" % (
            rng.randrange(0x81, 0xFF), MARK, rows)

    def strings():
        return "\nstatic const char* const kMessages%s[] = {\n%s};\nconstexpr char16_t kSep%s = %s;\n" % (
            MARK, "".join("    %s,\n" % s for s in rng.sample(STRINGS, 4)), MARK, rng.choice(CHARS))

    makers = (function,) * 6 + (klass, klass, enum, preprocessor, preprocessor, table, strings)
    pool = []
    for _ in range(POOL):
        maker = rng.choice(makers)
        block = maker()
        if maker is not preprocessor and rng.random() < 0.4:
            block = "\nnamespace %s{\n%s\n}  // namespace\n" % (rng.choice(("orvel ", "detail ", "")), block)
        pool.append(block)
    return pool


def cpp(rng):
    pool = cpp_pool(rng)
    head = ("// Generated input for the benchmarks: C++ as it is written, not meant to be built.\n"
            "#include <cstdint>\n#include <string>\n")
    chunks = numbered(rng, pool)
    first = next(chunks)
    yield ([head.encode("ascii")] + first[0],)
    yield from chunks


# ---------------------------------------------------------------- HTML


def html_words(rng):
    return [w for w in corpus_text.korean_words(rng, 1 << 15) if not any(c in w for c in "<>&\"'")]


def css(rng):
    properties = ("color: #336699", "margin: 0 auto", "padding: 4px 8px",
                  'font-family: "Malgun Gothic", "Nanum Gothic", sans-serif',
                  'background: url("img/bg.png") no-repeat', "border: 1px solid rgba(0, 0, 0, .25)",
                  "display: flex", "line-height: 1.6", "font-size: 14px", "white-space: pre-wrap",
                  "width: calc(100% - 2em)", "content: '\\2192'")
    rules = []
    for i in range(rng.randrange(5, 16)):
        selector = rng.choice((".row", "#main", "td.num", "a:hover", "pre code", ".kw%d" % i, "div > p",
                               "li + li", "table.data th", "[data-row]"))
        rules.append("  %s {\n    %s;\n  }  /* rule %d */\n" % (
            selector, ";\n    ".join(rng.sample(properties, rng.randrange(1, 5))), i))
    if rng.random() < 0.3:
        rules.append("  @media (max-width: 600px) {\n    .row { display: block; }\n  }\n")
    return '<style type="text/css">\n%s</style>\n' % "".join(rules)


def js(rng):
    functions = []
    for i in range(rng.randrange(2, 8)):
        functions.append(
            "  function handler%s_%d(ev, arg) {\n"
            "    // a line comment with <tags> inside\n"
            '    var s = "str \\"%d\\" </p>", re = /ab+c\\/[0-9]{2,}/gi;\n'
            "    if (ev && ev.target.id === 'item-%d') { return arg * %d + 0x%x; }\n"
            "    /* block\n       comment */\n"
            "    for (let k = 0; k < %d; k++) { console.log(`tpl ${k} %s`); }\n"
            "    return null;\n  }\n" % (
                MARK, i, rng.randrange(10 ** 6), rng.randrange(1000), rng.randrange(100),
                rng.randrange(4096), rng.randrange(50), rng.choice(("a", "b", "c"))))
    return '<script type="text/javascript">\n//<![CDATA[\n%s//]]>\n</script>\n' % "".join(functions)


def section(rng, words):
    def text(n):
        return " ".join(rng.choice(words) for _ in range(n))

    parts = ['<section class="chapter" id="s%s">\n  <h2>제%d장 %s</h2>\n' % (MARK, rng.randrange(1, 30), text(3))]
    for i in range(rng.randrange(3, 16)):
        k = rng.randrange(10)
        if k < 5:
            link = ('<a href="https://example.invalid/p?id=%d&amp;q=x%d" target="_blank">%s</a>' % (
                rng.randrange(10 ** 5), i, text(2)) if rng.random() < 0.3 else "<em>%s</em>" % text(2))
            style = ' style="color: red; font-weight: bold"' if rng.random() < 0.2 else ""
            parts.append('  <p class="%s" data-row="%d"%s>%s %s %s %s %d.</p>\n' % (
                rng.choice(("row", "note hl", "kw")), rng.randrange(10 ** 4), style, text(rng.randrange(3, 15)),
                link, rng.choice(("&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;", "&#xD55C;", "&#54620;", "&copy;")),
                text(rng.randrange(2, 10)), rng.randrange(10 ** 5)))
        elif k < 7:
            items = "".join("    <li>%s</li>\n" % text(rng.randrange(2, 8)) for _ in range(rng.randrange(2, 6)))
            parts.append("  <ul>\n%s  </ul>\n" % items)
        elif k < 8:
            rows = "".join('    <tr><td>%s</td><td class="num">%s</td><td>%d%%</td></tr>\n' % (
                text(2), "{:,}".format(rng.randrange(10 ** 7)), rng.randrange(101)) for _ in range(rng.randrange(2, 6)))
            parts.append('  <table class="data">\n    <tr><th>이름</th><th>크기</th><th>비율</th></tr>\n%s  </table>\n'
                         % rows)
        elif k < 9:
            parts.append("  <!-- %s <b>not markup</b> -->\n" % text(3))
        else:
            parts.append('  <img src="i%d.png" alt="%s" width=%d height=%d />\n  <pre><code>if (a &lt; b &amp;&amp; '
                         'c) { return "%s"; }</code></pre>\n' % (i, text(1), rng.randrange(600), rng.randrange(400),
                                                                 text(1)))
    parts.append("</section>\n")
    return "".join(parts)


def html_ends(rng):
    head = ('<!DOCTYPE html>\n<html lang="ko">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            "<title>OrvelReader 시험 페이지</title>\n%s%s</head>\n"
            '<body onload="handler0_0(event, 1)">\n' % (css(rng), js(rng).replace(MARK, "0")))
    return head.encode("utf-8"), "</body>\n</html>\n".encode("utf-8")


def html(rng):
    words = html_words(rng)
    pool = [css(rng) if k == 0 else js(rng) if k == 1 else section(rng, words)
            for k in (rng.randrange(10) for _ in range(POOL // 4))]
    return numbered(rng, pool)

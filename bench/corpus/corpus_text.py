"""Korean prose and log lines for make-corpus.py.

Each stream makes a pool of lines once and then yields, without end, chunks
of lines drawn from it at random: a line recurs, the sequence does not, and
100 MiB takes a second or two. A chunk is a tuple of columns, one list of
encoded lines per encoding.
"""
import datetime

CHUNK = 16384  # lines per chunk

# The search benchmarks time a scan for a text found nowhere in the file; no
# line of a stream may hold one of these, in any letter case.
ABSENT = ("연결이 끊겼다", "request failed")


def without_absent(lines):
    return [s for s in lines if not any(a in s.casefold() for a in ABSENT)]


def zipf(rng, items, k, steep=1.0):
    """Draws k of items, the first few far more often than the rest, as words
    and syllables of real text are."""
    weights = [1.0 / (i + 4) ** steep for i in range(len(items))]
    return rng.choices(items, weights=weights, k=k)


def shuffled(rng, items):
    items = list(items)
    rng.shuffle(items)
    return items


# ---------------------------------------------------------------- Korean

NOUNS = """사람 시간 문제 사회 경우 생각 이야기 세계 나라 자신 문화 정도 지역 사실
마음 방법 결과 의미 학교 회사 정부 역사 경제 기술 과정 컴퓨터 프로그램 파일 문서
글자 화면 메뉴 설정 버전 사용자 한글 코드 줄 페이지 검색 오류 속도 글꼴 색깔 모양
크기 기능 내용 자료 정보 인터넷 서버 연구 교육 가족 친구 아이 어머니 아버지 오늘
내일 어제 아침 저녁 바다 하늘 도시 마을 집 방 책 신문 영화 음악 노래 사진 그림
이름 얼굴 손 말 물 밥 돈 일 때 곳 앞 뒤 위 아래 안 밖 창 편집기 단어 문장 보기
인코딩 변환 저장 목록 표 선택 범위 글 번호 날짜 주소 전화 시작 끝""".split()
# Particles and endings after a syllable with a final consonant and after one
# without (the subject particle is 이 after 책, 가 after 나라).
PARTICLES = (("", ""), ("", ""), ("", ""), ("은", "는"), ("이", "가"), ("을", "를"), ("과", "와"),
             ("으로", "로"), ("이나", "나"), ("에", "에"), ("의", "의"), ("도", "도"), ("에서", "에서"),
             ("에게", "에게"), ("까지", "까지"), ("부터", "부터"), ("만", "만"), ("처럼", "처럼"),
             ("보다", "보다"), ("하고", "하고"))
ENDINGS = (("이다.", "다."), ("입니다.", "입니다."), ("이었다.", "였다."), ("인가?", "인가?"),
           ("이죠.", "죠."), ("이에요.", "예요."), ("이다!", "다!"))
VERBS = """한다 했다 하고 해서 하면 하는 합니다 했습니다 본다 봤다 보고 보는 간다 갔다
온다 왔다 있다 있고 있는 있습니다 있었다 없다 없는 없었다 된다 되었다 되는 됩니다
안다 알고 읽는다 읽었다 읽고 쓴다 썼다 쓰고 연다 열었다 열고 만든다 만들었다 큰
작은 많은 많다 좋은 좋다 새로운 빠른 느린 같은 다른 바꾼다 바뀌었다 찾는다 찾았다
보여 준다 나온다 나왔다 들어간다 맞다 틀렸다""".split()
ADVERBS = """그리고 그러나 하지만 그래서 또 아주 매우 조금 다시 먼저 함께 이미 아직 모두
가장 더 잘 못 이 그 저 어떤 모든 각 새 한 두 세 곧 자주 가끔""".split()
ASCII_WORDS = """the of and to in is for on with file text line view code page data font
window menu open save find next error value index buffer string list table style
color size mode user update version build test read write load close OK Cancel
UTF-8 CP949 HTML C++ Windows Unicode Hangul ASCII README config.ini""".split()
SYMBOLS = "·…「」『』※○●→℃〈〉∼“”"


def hangul_syllables():
    # The 2350 precomposed syllables of KS X 1001: lead bytes 0xB0-0xC8,
    # trail bytes 0xA1-0xFE. Code page 949 encodes all of them in two bytes.
    return [bytes((lead, trail)).decode("cp949")
            for lead in range(0xB0, 0xC9) for trail in range(0xA1, 0xFF)]


def number(rng):
    k = rng.randrange(7)
    if k == 0:
        return str(rng.randrange(1000))
    if k == 1:
        return "%d.%02d" % (rng.randrange(100), rng.randrange(100))
    if k == 2:
        return "{:,}".format(rng.randrange(10 ** 7))
    if k == 3:
        return "%04d-%02d-%02d" % (rng.randrange(1990, 2030), rng.randrange(1, 13), rng.randrange(1, 29))
    if k == 4:
        return "010-%04d-%04d" % (rng.randrange(10000), rng.randrange(10000))
    if k == 5:
        return "%d%%" % rng.randrange(101)
    return "%02d:%02d" % (rng.randrange(24), rng.randrange(60))


def attach(word, pair):
    last = ord(word[-1]) - 0xAC00
    return word + pair[0 if 0 <= last < 11172 and last % 28 else 1]


def korean_words(rng, count):
    """count words of Korean prose: nouns with particles, verb forms,
    adverbs, made-up words of common syllables, a few ASCII words, numbers
    and symbols, some with punctuation attached."""
    # Made-up words are of the syllables of real words most often, of the
    # rest of KS X 1001 now and then.
    common = list(dict.fromkeys(c for w in NOUNS + VERBS + ADVERBS for c in w if c != " "))
    rare = [c for c in shuffled(rng, hangul_syllables()) if c not in common]
    syllables = zipf(rng, shuffled(rng, common) + rare, 1 << 16, steep=1.3)
    made_up = ["".join(syllables[i:i + rng.choice((1, 2, 2, 2, 3, 3, 4))]) for i in range(0, 1 << 16, 4)]
    made_up = zipf(rng, made_up, count)
    nouns = zipf(rng, shuffled(rng, NOUNS), count)
    verbs = zipf(rng, shuffled(rng, VERBS), count)
    adverbs = zipf(rng, shuffled(rng, ADVERBS), count)
    words = []
    for i in range(count):
        k = rng.randrange(100)
        if k < 35:
            w = attach(nouns[i], rng.choice(PARTICLES))
        elif k < 55:
            w = attach(made_up[i], rng.choice(PARTICLES))
        elif k < 70:
            w = verbs[i] + ("." if rng.random() < 0.2 else "")
        elif k < 80:
            w = adverbs[i]
        elif k < 86:
            w = attach(nouns[i], rng.choice(ENDINGS))
        elif k < 92:
            w = rng.choice(ASCII_WORDS)
        elif k < 97:
            w = number(rng)
        else:
            w = rng.choice(SYMBOLS) + nouns[i]
        k = rng.randrange(100)
        if k < 8:
            w += rng.choice(".,,?!:;")
        elif k < 10:
            w = "(" + w + ")"
        elif k < 11:
            w = '"' + w + '"'
        elif k < 12:
            w = "'" + w + "'"
        words.append(w)
    return words


def korean_lines(rng, count):
    """count lines of 20-120 characters broken between words; a few are
    empty, headings or list items."""
    words = korean_words(rng, 12 * count)
    lines, next_word = [], 0
    for _ in range(count):
        k = rng.randrange(100)
        if k < 3:
            lines.append("")
            continue
        width = rng.randint(20, 120)
        text = ("제%d장 " % rng.randrange(1, 30) if k < 4 else
                "%d. " % rng.randrange(1, 20) if k < 7 else
                "  - " if k < 9 else "")
        text += words[next_word % len(words)]
        next_word += 1
        while len(text) + 1 + len(words[next_word % len(words)]) <= width:
            text += " " + words[next_word % len(words)]
            next_word += 1
        lines.append(text)
    return without_absent(lines)


def korean(rng):
    """Korean text as (code page 949, UTF-8, UTF-16LE) columns."""
    pool = []
    for line in korean_lines(rng, 1 << 16):
        line += "\r\n" if rng.random() < 0.3 else "\n"
        pool.append((line.encode("cp949"), line.encode("utf-8"), line.encode("utf-16-le")))
    while True:
        picked = rng.choices(pool, k=CHUNK)
        yield tuple([p[c] for p in picked] for c in range(3))


# ---------------------------------------------------------------- log

MODULES = ("net.http.Server", "net.http.Client", "db.pool.Connection", "cache.LruCache",
           "auth.TokenService", "render.TextLayout", "io.FileLoader", "sched.Worker",
           "api.v2.OrderController", "api.v2.UserController", "metrics.Reporter", "fs.Watcher")
LEVELS = ("INFO",) * 12 + ("DEBUG",) * 6 + ("WARN",) * 2 + ("ERROR", "TRACE")
PATHS = ("/api/v2/orders", "/api/v2/users", "/static/app.js", "/static/site.css", "/healthz",
         "/api/v2/search", "/index.html", "/favicon.ico", "/api/v2/orders/export")
METHODS = ("GET",) * 6 + ("POST",) * 2 + ("PUT", "DELETE")
STATUSES = (200,) * 20 + (201, 204, 301, 304, 400, 401, 403, 404, 404, 500, 502, 503)
MESSAGES = ("request completed", "cache miss", "cache hit", "connection acquired",
            "connection released", "retrying after timeout", "slow query detected",
            "token refreshed", "file loaded", "worker idle", "queue drained", "config reloaded")
EXCEPTIONS = ("java.io.IOException: Broken pipe", "java.net.SocketTimeoutException: Read timed out",
              "java.lang.IllegalStateException: pool closed", "java.lang.NullPointerException")


def log_entry(rng):
    """What follows the timestamp: one line, or an error and its stack."""
    k = rng.randrange(20)
    if k < 8:
        return '%-5s [http-%02d] 10.%d.%d.%d "%s %s?id=%d HTTP/1.1" %d %d %dms ua="Mozilla/5.0 (X11; Linux x86_64)"\n' % (
            rng.choice(LEVELS), rng.randrange(64), rng.randrange(256), rng.randrange(256), rng.randrange(1, 255),
            rng.choice(METHODS), rng.choice(PATHS), rng.randrange(10 ** 6), rng.choice(STATUSES),
            rng.randrange(100, 90000), rng.randrange(1, 3000))
    if k < 16:
        return "%-5s [worker-%02d] %s - %s key=%08x took=%.3fms rows=%d\n" % (
            rng.choice(LEVELS), rng.randrange(32), rng.choice(MODULES), rng.choice(MESSAGES),
            rng.getrandbits(32), rng.random() * 500, rng.randrange(10000))
    if k < 19:
        return "%-5s [main] %s - user=u%06d session=%032x state=%s\n" % (
            rng.choice(LEVELS), rng.choice(MODULES), rng.randrange(10 ** 6), rng.getrandbits(128),
            rng.choice(("OPEN", "IDLE", "CLOSED", "EXPIRED")))
    lines = ["ERROR [worker-%02d] %s - unhandled exception: %s\n" % (
        rng.randrange(32), rng.choice(MODULES), rng.choice(EXCEPTIONS))]
    for depth in range(rng.randrange(2, 7)):
        module = rng.choice(MODULES)
        lines.append("\tat %s.%s(%s.java:%d)\n" % (
            module, rng.choice(("run", "read", "write", "handle", "flush", "call")),
            module.rsplit(".", 1)[1], rng.randrange(1, 2000)))
    return "".join(lines)


def log(rng):
    """Log lines with timestamps that rise by 0-249 ms from line to line."""
    pool = [s.encode("ascii") for s in without_absent(log_entry(rng) for _ in range(1 << 15))]
    # "SS.mmm " for every millisecond of a minute, and the date and minute
    # made once a minute: formatting each timestamp afresh would take longer
    # than all the rest.
    within_minute = ["%02d.%03d " % divmod(ms, 1000) for ms in range(60000)]
    within_minute = [s.encode("ascii") for s in within_minute]
    t = 1_700_000_000_000  # ms since 1970, in November 2023
    minute, prefix = None, b""
    while True:
        lines = []
        for step, entry in zip(rng.choices(range(250), k=CHUNK), rng.choices(pool, k=CHUNK)):
            t += step
            if t // 60000 != minute:
                minute = t // 60000
                when = datetime.datetime.fromtimestamp(minute * 60, datetime.timezone.utc)
                prefix = when.strftime("%Y-%m-%d %H:%M:").encode("ascii")
            lines.append(prefix + within_minute[t % 60000] + entry)
        yield (lines,)

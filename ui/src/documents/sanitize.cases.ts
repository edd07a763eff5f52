// Shared by the unit test (jsdom) and the Web end-to-end test (Chromium), so the same
// table is checked against a real engine's parser and style object.

export interface SanitizeCase {
  name: string;
  input: string;
  expected: string;
}

export const sanitizeCases: SanitizeCase[] = [
  { name: "a script disappears with its text", input: "<script>x</script>a", expected: "a" },
  {
    name: "style, template, iframe, object and title go with their content",
    input: "<style>div{}</style><template><b>t</b></template><iframe>f</iframe><object>o</object><title>t</title>k",
    expected: "k",
  },
  { name: "a link disappears with its text", input: '<div><a href="https://e.x/">t</a>b</div>', expected: "<div>b</div>" },
  { name: "font is replaced by its text", input: '<font color="red">t</font>', expected: "t" },
  { name: "code and pre are unwrapped, their children still cleaned", input: '<pre><code><b onclick="x()">t</b></code></pre>', expected: "<b>t</b>" },
  { name: "a div keeps only dir", input: '<div onclick="x()" class="c" id="i" lang="ur" dir="rtl">t</div>', expected: '<div dir="rtl">t</div>' },
  { name: "table attributes and markers stay", input: '<table data-varqel-table="1"><tbody><tr><td colspan="2" rowspan="3" width="9">c</td></tr></tbody></table>', expected: '<table data-varqel-table="1"><tbody><tr><td colspan="2" rowspan="3">c</td></tr></tbody></table>' },
  { name: "an ordered list keeps start", input: '<ol start="3" type="a"><li>x</li></ol>', expected: '<ol start="3"><li>x</li></ol>' },
  { name: "a bare span is unwrapped", input: "<div><span>a</span>b</div>", expected: "<div>ab</div>" },
  { name: "a span left bare after cleaning is unwrapped", input: '<span class="k" style="font-family: X">a</span>', expected: "a" },
  { name: "a span with a colour stays", input: '<span style="color: red">a</span>', expected: '<span style="color: red;">a</span>' },
  { name: "font-family goes, colour stays", input: '<div style="font-family: X; color: red">a</div>', expected: '<div style="color: red;">a</div>' },
  { name: "a background picture is lost", input: '<div style="background-image: url(https://e.x/p.png); color: red">a</div>', expected: '<div style="color: red;">a</div>' },
  { name: "escaped url( in a style is still caught", input: '<div style="background-color: red; border-image-source: u\\72l(https://e.x/p.png)">a</div>', expected: '<div style="background-color: red;">a</div>' },
  { name: "var( and expression are refused", input: '<div style="color: var(--x); width: expression(alert(1))">a</div>', expected: "<div>a</div>" },
  { name: "font-size stays on a heading paragraph", input: '<div data-varqel-style="heading" style="font-size: 1.5em; line-height: 2">a</div>', expected: '<div data-varqel-style="heading" style="font-size: 1.5em; line-height: 2;">a</div>' },
  { name: "font-size goes from a span even with the marker", input: '<span data-varqel-style="heading" style="font-size: 1.5em; color: red">a</span>', expected: '<span data-varqel-style="heading" style="color: red;">a</span>' },
  { name: "font-size goes from a div with an unknown paragraph style", input: '<div data-varqel-style="huge" style="font-size: 9em">a</div>', expected: '<div data-varqel-style="huge">a</div>' },
  { name: "inline-block stays on an effect span", input: '<span data-varqel-fx="{}" style="display: inline-block">a</span>', expected: '<span data-varqel-fx="{}" style="display: inline-block;">a</span>' },
  { name: "inline-block goes elsewhere", input: '<div style="display: inline-block">a</div>', expected: "<div>a</div>" },
  { name: "display none never survives", input: '<span data-varqel-fx="{}" style="display: none">a</span>', expected: '<span data-varqel-fx="{}">a</span>' },
  { name: "denied text properties go", input: '<p style="letter-spacing: 2px; direction: ltr; white-space: pre; caret-color: red; text-align: center">a</p>', expected: '<p style="text-align: center;">a</p>' },
  { name: "per-side borders stay", input: '<div style="border-top-width: 2px; border-left-color: red">a</div>', expected: '<div style="border-top-width: 2px; border-left-color: red;">a</div>' },
  { name: "a border shorthand stays", input: '<div style="border: 1px solid red">a</div>', expected: '<div style="border: 1px solid red;">a</div>' },
  { name: "unparsable style text is dropped", input: '<div style="behavior: url(x.htc); -moz-binding: url(x)">a</div>', expected: "<div>a</div>" },
  { name: "svg goes with its content", input: "<svg><text>t</text><script>1</script></svg>a", expected: "a" },
  { name: "math goes with its content", input: "<math><mi>x</mi></math>a", expected: "a" },
  { name: "a picture with onerror goes", input: "<img src=x onerror=window.__pwned=1>a", expected: "a" },
  { name: "forms and inputs go", input: '<form><input autofocus onfocus="x()"><button>b</button></form>a', expected: "a" },
  { name: "comments go", input: "a<!-- <img src=x onerror=alert(1)> -->b", expected: "ab" },
  { name: "text stays escaped", input: "<div>&lt;script&gt;1 &amp; 2</div>", expected: "<div>&lt;script&gt;1 &amp; 2</div>" },
  { name: "plain lines keep their entities", input: "<div>a &amp; b &nbsp;&lt;&gt;</div><div><br></div>", expected: "<div>a &amp; b &nbsp;&lt;&gt;</div><div><br></div>" },
  { name: "a raw ampersand in plain lines is escaped", input: "<div>a & b</div><div>c\u00a0d</div>", expected: "<div>a &amp; b</div><div>c&nbsp;d</div>" },
  { name: "a carriage return in plain lines becomes a line feed", input: "<div>a\r\nb</div>", expected: "<div>a\nb</div>" },
  { name: "a tag hidden in a plain line is still cleaned", input: "<div>a</div><div>b<img src=x onerror=alert(1)></div>", expected: "<div>a</div><div>b</div>" },
  { name: "Urdu text with line breaks is kept", input: "<div>اردو</div><div><br></div>", expected: "<div>اردو</div><div><br></div>" },
];

// Markup that must never carry anything active after cleaning (public XSS vector shapes).
export const hostileMarkup: string[] = [
  "<img src=x onerror=window.__pwned=1>",
  '<svg onload="window.__pwned=1"></svg>',
  "<svg><animate onbegin=window.__pwned=1 attributeName=x dur=1s>",
  '<body onload="window.__pwned=1">',
  '<iframe srcdoc="<script>parent.__pwned=1</script>"></iframe>',
  '<a href="javascript:window.__pwned=1">x</a>',
  '<math><mtext><table><mglyph><style><img src=x onerror=window.__pwned=1>',
  '<noscript><p title="</noscript><img src=x onerror=window.__pwned=1>">',
  '<form><math><mtext></form><form><mglyph><style></math><img src=x onerror=window.__pwned=1>',
  '<svg></p><style><a id="</style><img src=x onerror=window.__pwned=1>">',
  "<details open ontoggle=window.__pwned=1>",
  '<video><source onerror="window.__pwned=1"></video>',
  '<div style="background: url(javascript:window.__pwned=1)">x</div>',
  '<xmp><img src=x onerror=window.__pwned=1></xmp>',
  '<object data="javascript:window.__pwned=1"></object>',
  '<embed src="javascript:window.__pwned=1">',
  '<input onfocus=window.__pwned=1 autofocus>',
  '<marquee onstart=window.__pwned=1>',
  '<table><td background="javascript:window.__pwned=1">',
  '<div data-varqel-fx="x" onmouseover="window.__pwned=1" style="display:inline-block">x</div>',
  '<!--<img src="--><img src=x onerror=window.__pwned=1//">',
  '<title><img src=x onerror=window.__pwned=1></title>',
  '<textarea><img src=x onerror=window.__pwned=1></textarea>',
  '<meta http-equiv="refresh" content="0;url=javascript:window.__pwned=1">',
  '<link rel="import" href="data:text/html,<script>parent.__pwned=1</script>">',
  '<base href="javascript:/">',
  '<span style="border-image-source: image-set(\'https://e.x/p.png\' 1x)">x</span>',
];

// The help topics in English and Urdu. A line that begins with "- " is a bullet item, any
// other line a paragraph; {k:command.id} stands for that command's shortcut. The Urdu body
// says the same as the English one, line for line.

export interface Bilingual<T> {
  en: T;
  ur: T;
}

export interface HelpTopic {
  id: string;
  title: Bilingual<string>;
  body: Bilingual<readonly string[]>;
  commands: readonly string[];
}

export const helpTopics: readonly HelpTopic[] = [
  {
    id: "start",
    title: { en: "Getting started", ur: "آغاز" },
    body: {
      en: [
        "Varqel opens with an empty A4 page. The page's main text box is ready: click in it and start writing.",
        "- Phonetic typing is on at the start, so Roman keys type Urdu letters.",
        "- The language box in the toolbar chooses the typing language, and the font box beside it the font.",
        "- File ▸ Save ({k:file.save}) keeps your work as a .vqm file that Varqel opens again.",
        "- File ▸ Print ({k:file.print}) prints the pages, and File ▸ Export PDF ({k:file.exportPdf}) saves them as a PDF.",
        "The Getting Started Tour shows the main parts of the window. Open it again at any time from the Help menu.",
      ],
      ur: [
        "ورقیل ایک خالی A4 صفحے کے ساتھ کھلتا ہے۔ صفحے کا بڑا تحریری خانہ تیار ہے: اس میں کلک کر کے لکھنا شروع کیجیے۔",
        "- شروع میں صوتی ٹائپنگ چالو ہوتی ہے، اس لیے رومن کیز اردو حروف لکھتی ہیں۔",
        "- ٹول بار میں زبان کا خانہ لکھنے کی زبان چنتا ہے، اور اس کے ساتھ فونٹ کا خانہ فونٹ۔",
        "- File ▸ Save ({k:file.save}) آپ کا کام ‎.vqm فائل میں محفوظ کرتا ہے جسے ورقیل دوبارہ کھولتا ہے۔",
        "- File ▸ Print ({k:file.print}) صفحات پرنٹ کرتا ہے، اور File ▸ Export PDF ({k:file.exportPdf}) انہیں پی ڈی ایف بنا کر محفوظ کرتا ہے۔",
        "تعارفی دورہ کھڑکی کے اہم حصے دکھاتا ہے۔ اسے مدد کے مینو سے کسی بھی وقت دوبارہ کھولیے۔",
      ],
    },
    commands: ["help.tour"],
  },
  {
    id: "typing",
    title: { en: "Typing Urdu (phonetic keyboard)", ur: "اردو لکھنا (صوتی کی بورڈ)" },
    body: {
      en: [
        "With phonetic typing each Roman key types the Urdu letter that sounds like it.",
        "- Small letters give the first letter of a pair and capitals the second: t ت and T ٹ, d د and D ڈ, r ر and R ڑ, n ن and N ں.",
        "- {k:view.phonetic} or the Phonetic button in the status bar switches phonetic typing on and off; off, your own keyboard layout types.",
        "- The keyboard button in the status bar ({k:help.keyboard}) shows the layout on screen.",
        "- The language box in the toolbar sets the language of the selected text box: Urdu, Arabic, Persian, Pashto, Sindhi, Punjabi and more, or English.",
        "- Aerab have keys of their own: > zabar, < zer, P pesh, _ tashdeed and / jazm.",
      ],
      ur: [
        "صوتی ٹائپنگ میں ہر رومن کی وہ اردو حرف لکھتی ہے جو اس جیسی آواز رکھتا ہے۔",
        "- چھوٹے حروف جوڑی کا پہلا حرف دیتے ہیں اور بڑے حروف دوسرا: t ت اور T ٹ، d د اور D ڈ، r ر اور R ڑ، n ن اور N ں۔",
        "- {k:view.phonetic} یا اسٹیٹس بار کا صوتی بٹن صوتی ٹائپنگ کو چالو یا بند کرتا ہے؛ بند ہو تو آپ کا اپنا کی بورڈ لے آؤٹ لکھتا ہے۔",
        "- اسٹیٹس بار کا کی بورڈ بٹن ({k:help.keyboard}) لے آؤٹ اسکرین پر دکھاتا ہے۔",
        "- ٹول بار کا زبان کا خانہ منتخب تحریری خانے کی زبان طے کرتا ہے: اردو، عربی، فارسی، پشتو، سندھی، پنجابی اور دیگر، یا انگریزی۔",
        "- اعراب کی اپنی کیز ہیں: > زبر، < زیر، P پیش، _ تشدید اور / جزم۔",
      ],
    },
    commands: ["help.keyboard", "view.phonetic"],
  },
  {
    id: "fonts",
    title: { en: "Fonts, size and colour", ur: "فونٹ، سائز اور رنگ" },
    body: {
      en: [
        "The toolbar sets the look of the selected text, or of the whole text box when nothing is selected.",
        "- The font box lists the fonts by script and shows each name in its own font; typing a few letters finds a font.",
        "- {k:format.fontBigger} makes the text one size larger and {k:format.fontSmaller} one size smaller; the size box takes any size.",
        "- Bold {k:format.bold}, italic {k:format.italic} and underline {k:format.underline}.",
        "- The colour buttons set the colour of the text and of its highlight.",
        "- Jameel Noori Nastaleeq has a kashida twin, Jameel Noori Kasheeda, used for justified lines when you have both fonts.",
        "- Format ▸ Text Effects… adds outline, shadow, glow and reflection; on the desktop, Format ▸ Fonts… adds your own .ttf and .otf fonts.",
        "- Line spacing and letter spacing have menus of their own in the Format menu.",
      ],
      ur: [
        "ٹول بار منتخب تحریر کی شکل طے کرتا ہے، اور کچھ منتخب نہ ہو تو پورے تحریری خانے کی۔",
        "- فونٹ کا خانہ فونٹس کو رسم الخط کے لحاظ سے دکھاتا ہے اور ہر نام اسی کے فونٹ میں لکھتا ہے؛ چند حروف لکھنے سے فونٹ مل جاتا ہے۔",
        "- {k:format.fontBigger} تحریر کو ایک درجہ بڑا کرتا ہے اور {k:format.fontSmaller} ایک درجہ چھوٹا؛ سائز کے خانے میں کوئی بھی سائز لکھا جا سکتا ہے۔",
        "- بولڈ {k:format.bold}، ترچھا {k:format.italic} اور خط کشیدہ {k:format.underline}۔",
        "- رنگ کے بٹن تحریر کا رنگ اور اس کے پس منظر کا رنگ طے کرتے ہیں۔",
        "- جمیل نوری نستعلیق کا ایک کشیدہ جڑواں، جمیل نوری کشیدہ، ہے جو دونوں فونٹ موجود ہوں تو جسٹیفائی سطروں میں استعمال ہوتا ہے۔",
        "- Format ▸ Text Effects… آؤٹ لائن، سایہ، چمک اور عکس لگاتا ہے؛ ڈیسک ٹاپ پر Format ▸ Fonts… آپ کے اپنے ‎.ttf اور ‎.otf فونٹ شامل کرتا ہے۔",
        "- سطروں کے درمیان فاصلے اور حروف کے درمیان فاصلے کے اپنے مینو Format مینو میں ہیں۔",
      ],
    },
    commands: ["format.effects", "format.fonts"],
  },
  {
    id: "align",
    title: { en: "Alignment, Justify and Kashida", ur: "سیدھ، جسٹیفائی اور کشیدہ" },
    body: {
      en: [
        "Alignment belongs to each paragraph: place the cursor in a paragraph, or select several, and choose an alignment.",
        "- Align Right {k:format.alignRight}, Center {k:format.alignCenter} and Align Left {k:format.alignLeft}.",
        "- Justify {k:format.justify} spreads every line between both margins except the last line of the paragraph.",
        "- Justify All Lines fills the last line too, so a single line such as a heading spans the whole width.",
        "- With Kashida Justification on, justified Urdu lines are filled by lengthening the joins between letters instead of widening the spaces.",
        "- Kashida fills lines in the Nastaliq and Naskh fonts that can lengthen their joins; the others widen the spaces.",
        "- Format ▸ Remove Kashida takes out kashida that was typed into the text; the kashida of justification is never stored.",
      ],
      ur: [
        "سیدھ ہر پیراگراف کی اپنی ہوتی ہے: کرسر کسی پیراگراف میں رکھیے، یا کئی پیراگراف منتخب کیجیے، اور سیدھ چنیے۔",
        "- دائیں {k:format.alignRight}، درمیان {k:format.alignCenter} اور بائیں {k:format.alignLeft}۔",
        "- جسٹیفائی {k:format.justify} ہر سطر کو دونوں حاشیوں کے درمیان پھیلاتا ہے سوائے پیراگراف کی آخری سطر کے۔",
        "- Justify All Lines آخری سطر کو بھی بھر دیتا ہے، اس لیے سرخی جیسی اکیلی سطر پوری چوڑائی پر پھیل جاتی ہے۔",
        "- کشیدہ جسٹیفکیشن چالو ہو تو جسٹیفائی اردو سطریں خالی جگہ بڑھانے کے بجائے حروف کے جوڑ لمبے کر کے بھری جاتی ہیں۔",
        "- کشیدہ ان نستعلیق اور نسخ فونٹس میں سطریں بھرتا ہے جو اپنے جوڑ لمبے کر سکتے ہیں؛ باقی فونٹس میں خالی جگہ بڑھتی ہے۔",
        "- Format ▸ Remove Kashida تحریر میں لکھا ہوا کشیدہ نکال دیتا ہے؛ جسٹیفکیشن کا کشیدہ کبھی محفوظ نہیں ہوتا۔",
      ],
    },
    commands: ["format.justify", "format.justifyAll", "format.kashida", "format.removeKashida"],
  },
  {
    id: "poetry",
    title: { en: "Poetry: ghazal, nazm and tarkeeb-band", ur: "شاعری: غزل، نظم اور ترکیب بند" },
    body: {
      en: [
        "Varqel lays out couplets (shers) with both misras justified to the same width.",
        "- Select the lines of a poem and choose Format ▸ Poetry ▸ Make Couplets: every two lines become one sher, and a blank line starts a new stanza.",
        "- Three layouts: misras one above the other, misras side by side, and tarkeeb-band, whose last sher of each band stands centred.",
        "- In a poem, Enter starts the next misra and Shift+Enter at the end of a sher starts a new stanza.",
        "- Every misra is as wide as the longest one, or as wide as you set with Set Width….",
        "- Format ▸ Poetry ▸ Ornament Between Shers puts a small sign after every sher.",
        "- File ▸ New From Template starts a ghazal, a nazm, a tarkeeb-band or free verse already laid out.",
      ],
      ur: [
        "ورقیل اشعار کو اس طرح ترتیب دیتا ہے کہ دونوں مصرعے ایک ہی چوڑائی پر جسٹیفائی ہوں۔",
        "- نظم کی سطریں منتخب کر کے Format ▸ Poetry ▸ Make Couplets چنیے: ہر دو سطریں ایک شعر بن جاتی ہیں، اور خالی سطر نیا بند شروع کرتی ہے۔",
        "- تین ترتیبیں: مصرعے ایک دوسرے کے نیچے، مصرعے پہلو بہ پہلو، اور ترکیب بند، جس میں ہر بند کا آخری شعر درمیان میں ہوتا ہے۔",
        "- نظم میں Enter اگلا مصرع شروع کرتا ہے اور شعر کے آخر میں Shift+Enter نیا بند شروع کرتا ہے۔",
        "- ہر مصرع سب سے لمبے مصرعے جتنا چوڑا ہوتا ہے، یا اتنا جتنا آپ Set Width… سے طے کریں۔",
        "- Format ▸ Poetry ▸ Ornament Between Shers ہر شعر کے بعد ایک چھوٹا نشان لگاتا ہے۔",
        "- File ▸ New From Template پہلے سے ترتیب دی ہوئی غزل، نظم، ترکیب بند یا آزاد نظم شروع کرتا ہے۔",
      ],
    },
    commands: ["format.poetryMake", "file.templateGhazal", "file.templateTarkeeb"],
  },
  {
    id: "frames",
    title: { en: "Text boxes, pictures, shapes and tables", ur: "تحریری خانے، تصویریں، اشکال اور جدول" },
    body: {
      en: [
        "Besides the page's main text box, a page can hold text boxes, pictures, shapes and tables from the Insert menu.",
        "- Click a box to select it, drag it to move it, and drag its handles to resize it.",
        "- Each text box has its own language, font and direction, set while it is selected.",
        "- Rotate a selected box from the Format menu; View ▸ Layout Controls shows its position, size, fill and border.",
        "- Tools ▸ Make Pictures Smaller shrinks large pictures so the document stays small.",
      ],
      ur: [
        "صفحے کے بڑے تحریری خانے کے علاوہ ایک صفحے پر Insert مینو سے تحریری خانے، تصویریں، اشکال اور جدول رکھے جا سکتے ہیں۔",
        "- خانے پر کلک کر کے اسے منتخب کیجیے، گھسیٹ کر اسے ہلائیے، اور اس کے کونوں کو گھسیٹ کر اس کا سائز بدلیے۔",
        "- ہر تحریری خانے کی اپنی زبان، فونٹ اور سمت ہوتی ہے، جو اس کے منتخب ہونے پر طے ہوتی ہے۔",
        "- منتخب خانے کو Format مینو سے گھمائیے؛ View ▸ Layout Controls اس کی جگہ، سائز، رنگ اور کنارہ دکھاتا ہے۔",
        "- Tools ▸ Make Pictures Smaller بڑی تصویروں کو چھوٹا کرتا ہے تاکہ دستاویز ہلکی رہے۔",
      ],
    },
    commands: ["insert.textFrame", "insert.image", "insert.table"],
  },
  {
    id: "pages",
    title: { en: "Pages, page setup and print preview", ur: "صفحات، صفحے کی ترتیب اور پرنٹ پریویو" },
    body: {
      en: [
        "When the main text box of a page is full, the text flows on to the next page, and a new page is added when needed.",
        "- Insert ▸ New Page ({k:insert.page}) adds an empty page at the end; File ▸ Page Setup… sets the paper size, orientation, margins and page numbers.",
        "- View ▸ Print Preview ({k:view.preview}) shows the pages read-only as they will print.",
        "- Zoom in {k:view.zoomIn}, zoom out {k:view.zoomOut}, actual size {k:view.actualSize}, or use the zoom buttons in the status bar.",
      ],
      ur: [
        "جب کسی صفحے کا بڑا تحریری خانہ بھر جاتا ہے تو تحریر اگلے صفحے پر چلی جاتی ہے، اور ضرورت ہو تو نیا صفحہ بن جاتا ہے۔",
        "- Insert ▸ New Page ({k:insert.page}) آخر میں ایک خالی صفحہ جوڑتا ہے؛ File ▸ Page Setup… کاغذ کا سائز، رخ، حاشیے اور صفحہ نمبر طے کرتا ہے۔",
        "- View ▸ Print Preview ({k:view.preview}) صفحات کو پرنٹ کی شکل میں صرف پڑھنے کے لیے دکھاتا ہے۔",
        "- بڑا کریں {k:view.zoomIn}، چھوٹا کریں {k:view.zoomOut}، اصل سائز {k:view.actualSize}، یا اسٹیٹس بار کے زوم بٹن استعمال کیجیے۔",
      ],
    },
    commands: ["file.pageSetup", "view.preview"],
  },
  {
    id: "files",
    title: { en: "Saving, opening and templates", ur: "محفوظ کرنا، کھولنا اور سانچے" },
    body: {
      en: [
        "- File ▸ Save ({k:file.save}) writes the document as a .vqm file; Save As ({k:file.saveAs}) writes it under a new name.",
        "- File ▸ Open ({k:file.open}) opens a .vqm file, and the Open Recent list brings back recent documents.",
        "- In the Web edition documents are kept in this browser's storage; Download a Copy saves a .vqm file to your computer.",
        "- Edit ▸ Copy All copies all the text of the document to paste into another program.",
        "- File ▸ Import brings in the text of PDF, InPage and plain text files; File ▸ Export writes PDF, pictures, SVG and plain text.",
        "- File ▸ New From Template starts a document already laid out, such as a ghazal.",
      ],
      ur: [
        "- File ▸ Save ({k:file.save}) دستاویز کو ‎.vqm فائل میں لکھتا ہے؛ Save As ({k:file.saveAs}) اسے نئے نام سے لکھتا ہے۔",
        "- File ▸ Open ({k:file.open}) ‎.vqm فائل کھولتا ہے، اور Open Recent کی فہرست حالیہ دستاویزات واپس لاتی ہے۔",
        "- ویب ایڈیشن میں دستاویزات اسی براؤزر میں محفوظ رہتی ہیں؛ Download a Copy آپ کے کمپیوٹر پر ‎.vqm فائل محفوظ کرتا ہے۔",
        "- Edit ▸ Copy All دستاویز کی ساری تحریر کاپی کرتا ہے تاکہ اسے کسی اور پروگرام میں چسپاں کیا جا سکے۔",
        "- File ▸ Import پی ڈی ایف، ان پیج اور سادہ تحریری فائلوں کی تحریر لاتا ہے؛ File ▸ Export پی ڈی ایف، تصویریں، SVG اور سادہ تحریر لکھتا ہے۔",
        "- File ▸ New From Template پہلے سے ترتیب دی ہوئی دستاویز شروع کرتا ہے، جیسے غزل۔",
      ],
    },
    commands: ["file.save", "file.open", "edit.copyAll"],
  },
  {
    id: "print",
    title: { en: "Printing and PDF", ur: "پرنٹ اور پی ڈی ایف" },
    body: {
      en: [
        "- File ▸ Print ({k:file.print}) opens the print dialog: choose the printer, the pages and the number of copies.",
        "- File ▸ Export PDF ({k:file.exportPdf}) saves the document as a PDF file, with the letters drawn as outlines or as pictures of the pages.",
        "- Print and PDF include every page as Print Preview shows it, without the frames and marks of editing.",
      ],
      ur: [
        "- File ▸ Print ({k:file.print}) پرنٹ کا ڈائیلاگ کھولتا ہے: پرنٹر، صفحات اور کاپیوں کی تعداد چنیے۔",
        "- File ▸ Export PDF ({k:file.exportPdf}) دستاویز کو پی ڈی ایف فائل میں محفوظ کرتا ہے، حروف کے خاکوں کے ساتھ یا صفحات کی تصویروں کی صورت میں۔",
        "- پرنٹ اور پی ڈی ایف میں ہر صفحہ ویسا ہی آتا ہے جیسا Print Preview دکھاتا ہے، ترمیم کے خانوں اور نشانوں کے بغیر۔",
      ],
    },
    commands: ["file.print", "file.exportPdf"],
  },
  {
    id: "find",
    title: { en: "Find and Replace", ur: "تلاش کریں اور بدلیں" },
    body: {
      en: [
        "- Edit ▸ Find… ({k:edit.find}) opens the find bar above the pages and marks what you look for.",
        "- Find Next ({k:edit.findNext}) and Find Previous ({k:edit.findPrev}) move from one match to the next; Replace… ({k:edit.replace}) changes them one by one or all at once.",
        "- The Urdu-aware option finds words whether they are written with Arabic or Urdu forms of letters such as kaf and yeh, and with or without aerab.",
      ],
      ur: [
        "- Edit ▸ Find… ({k:edit.find}) صفحات کے اوپر تلاش کی پٹی کھولتا ہے اور جو آپ ڈھونڈیں اسے نشان زد کرتا ہے۔",
        "- Find Next ({k:edit.findNext}) اور Find Previous ({k:edit.findPrev}) ایک نتیجے سے اگلے پر جاتے ہیں؛ Replace… ({k:edit.replace}) انہیں ایک ایک کر کے یا سب ایک ساتھ بدلتا ہے۔",
        "- اردو والا اختیار الفاظ ڈھونڈ لیتا ہے چاہے وہ کاف اور یے جیسے حروف کی عربی یا اردو شکل میں لکھے ہوں، اعراب کے ساتھ یا ان کے بغیر۔",
      ],
    },
    commands: ["edit.find", "edit.replace"],
  },
  {
    id: "tools",
    title: { en: "Spell check and text tools", ur: "املا کی جانچ اور تحریری اوزار" },
    body: {
      en: [
        "- Tools ▸ Spell Check ({k:tools.spellCheck}) marks misspelt Urdu and English words; run it again to remove the marks.",
        "- Right-click a marked word for suggestions, or add it to your own word list.",
        "- Tools ▸ Urdu → Roman and Roman → Urdu write text from one script in the other.",
        "- Reverse Characters and Reverse Words write the selected Urdu text back to front, letter by letter or word by word.",
        "- Remove Aerab, Remove Kashida and Clear Formatting ({k:format.clear}) clean up the selected text.",
      ],
      ur: [
        "- Tools ▸ Spell Check ({k:tools.spellCheck}) غلط لکھے ہوئے اردو اور انگریزی الفاظ پر نشان لگاتا ہے؛ نشان ہٹانے کے لیے اسے دوبارہ چلائیے۔",
        "- نشان زد لفظ پر رائٹ کلک کر کے تجاویز دیکھیے، یا اسے اپنی الفاظ کی فہرست میں شامل کیجیے۔",
        "- Tools ▸ Urdu → Roman اور Roman → Urdu تحریر کو ایک رسم الخط سے دوسرے میں لکھتے ہیں۔",
        "- Reverse Characters اور Reverse Words منتخب اردو تحریر کو الٹا لکھتے ہیں، حرف بہ حرف یا لفظ بہ لفظ۔",
        "- Remove Aerab، Remove Kashida اور Clear Formatting ({k:format.clear}) منتخب تحریر کو صاف کرتے ہیں۔",
      ],
    },
    commands: ["tools.spellCheck", "format.removeAerab", "format.removeKashida"],
  },
  {
    id: "direction",
    title: { en: "Urdu and English in one document", ur: "ایک دستاویز میں اردو اور انگریزی" },
    body: {
      en: [
        "- Format ▸ Text Direction ▸ Text Box Right-to-Left or Left-to-Right sets the direction of the whole selected text box.",
        "- Paragraph Right-to-Left ({k:format.paraRtl}) and Paragraph Left-to-Right ({k:format.paraLtr}) change only the paragraph at the cursor.",
        "- To type English, choose English in the toolbar's language box; choose Urdu again to go back.",
      ],
      ur: [
        "- Format ▸ Text Direction ▸ Text Box Right-to-Left یا Left-to-Right پورے منتخب تحریری خانے کی سمت طے کرتا ہے۔",
        "- Paragraph Right-to-Left ({k:format.paraRtl}) اور Paragraph Left-to-Right ({k:format.paraLtr}) صرف کرسر والے پیراگراف کو بدلتے ہیں۔",
        "- انگریزی لکھنے کے لیے ٹول بار کے زبان کے خانے میں English چنیے؛ واپس جانے کے لیے پھر اردو چنیے۔",
      ],
    },
    commands: [],
  },
];

export const shortcutsTopicId = "shortcuts";
export const shortcutsTopicTitle: Bilingual<string> = { en: "Keyboard shortcuts", ur: "کی بورڈ شارٹ کٹ" };

// Urdu words and phrases with one readable Roman spelling each, one group of words to a line.
// Both directions look words up here before spelling them letter by letter; the first entry wins.
import { normalizeUrduWord } from "../spelling/urduWords";

export const romanWordTable = `
ہے hai | ہیں hain | ہوں hoon | ہو ho | تھا tha | تھی thi | تھے thay | تھیں theen | ہوگا hoga | ہوگی hogi | ہوں گے honge | ہوا hua
ہوئی hui | ہوئے huay | رہا raha | رہی rahi | رہے rahay | چکا chuka | چکی chuki | چکے chukay | سکتا sakta | سکتی sakti | سکتے saktay | چاہیے chahiye
کا ka | کے ke | کی ki | کو ko | سے se | نے ne | میں main | پر par | تک tak | والا wala | والی wali | والے walay
اور aur | یا ya | لیکن lekin | مگر magar | کہ keh | بھی bhi | ہی hi | تو to | جب jab | تب tab | اگر agar | کیونکہ kyunkeh | پھر phir
یہ yeh | وہ woh | یہاں yahan | وہاں wahan | کیا kya | کیوں kyun | کب kab | کہاں kahan | کون kaun | کیسے kaise | کتنا kitna | کتنی kitni
کیسا kaisa | کیسی kaisi | کتنے kitne | جو jo | جس jis | جن jin | اس is | ان un | ایسا aisa | ایسی aisi | ویسا waisa | ابھی abhi
ہم hum | تم tum | آپ aap | مجھے mujhe | ہمیں hamein | تمہیں tumhein | انہیں unhein | اسے usay | مجھ mujh | تجھ tujh | وہی wohi | یہی yehi
میرا mera | میری meri | میرے mere | ہمارا hamara | ہماری hamari | ہمارے hamare | تمہارا tumhara | تمہاری tumhari | اپنا apna | اپنی apni | اپنے apne
نہیں nahin | نہ na | مت mat | ہاں haan | جی ji | جی نہیں ji nahin | ٹھیک theek | بالکل bilkul | شاید shayad | ضرور zaroor | کبھی kabhi
ایک aik | دو do | تین teen | چار char | پانچ panch | چھ chhay | سات saat | آٹھ aath | نو nau | دس das | بیس bees | سو sau
ہزار hazar | لاکھ lakh | کروڑ crore | پہلا pehla | پہلی pehli | دوسرا doosra | تیسرا teesra | آدھا aadha | پچاس pachas | گیارہ gyarah | بارہ barah
پیر peer | منگل mangal | بدھ budh | جمعرات jumeraat | جمعہ juma | ہفتہ hafta | اتوار itwar | دن din | رات raat | صبح subah | شام shaam | آج aaj
کل kal | پرسوں parson | مہینہ maheena | سال saal | وقت waqt | گھنٹہ ghanta | گھڑی ghari | دوپہر dopahar | ہمیشہ hamesha | پہلے pehle | بعد baad
کرنا karna | کرتا karta | کرتی karti | کرتے kartay | کیے kiye | کرو karo | کریں karein | کرے karay | کریں گے karenge | کر kar | کرکے karke
جانا jana | جاتا jata | جاتی jati | جاتے jatay | گیا gaya | گئی gayi | گئے gaye | جاؤ jao | جائیں jaen | جائے jaye | چلا chala
آنا aana | آتا aata | آتی aati | آتے aate | آیا aaya | آئی aayi | آئے aaye | آؤ aao | دینا dena | دیا diya | دی di
دیں dein | لینا lena | لیا liya | لی li | لے le | کہنا kehna | کہا kaha | کہتے kehtay | بولنا bolna | بولا bola | دیکھنا dekhna | دیکھا dekha
دیکھو dekho | سننا sunna | سنا suna | سنو suno | پڑھنا parhna | پڑھا parha | لکھنا likhna | لکھا likha | کھانا khana | پینا peena | سونا sona
رہنا rehna | بیٹھنا baithna | اٹھنا uthna | چلنا chalna | ملنا milna | ملا mila | سمجھنا samajhna | سمجھا samjha | جاننا janna | جانتا janta | ہونا hona
اللہ Allah | خدا Khuda | رسول Rasool | نبی Nabi | قرآن Quran | اسلام Islam | مسلمان Musalman | نماز namaz | روزہ roza | حج Hajj | زکوٰۃ zakat | مسجد masjid
دعا dua | ایمان iman | جنت jannat | عید Eid | رمضان Ramzan | کعبہ Kaaba | مکہ Makkah | مدینہ Madinah | محمد Muhammad | رحمت rehmat | برکت barkat
پاکستان Pakistan | پاکستانی Pakistani | اردو Urdu | انگریزی Angrezi | پنجابی Punjabi | سندھی Sindhi | پشتو Pashto | بلوچی Balochi | قوم qaum | ملک mulk | وطن watan | زبان zaban
اسلام آباد Islamabad | لاہور Lahore | کراچی Karachi | پشاور Peshawar | کوئٹہ Quetta | ملتان Multan | فیصل آباد Faisalabad | راولپنڈی Rawalpindi | حیدرآباد Hyderabad | سیالکوٹ Sialkot | گوجرانوالہ Gujranwala
زندہ باد zindabad | پائندہ باد paindabad | مردہ باد murdabad | آزادی azadi | آزاد azad | قائد اعظم Quaid-e-Azam | علامہ اقبال Allama Iqbal | جناح Jinnah | اقبال Iqbal | پرچم parcham | جھنڈا jhanda
کتاب kitab | قلم qalam | گھر ghar | پانی pani | روٹی roti | دروازہ darwaza | کمرہ kamra | شہر shehar | گاؤں gaon | سڑک sarak | اسکول school | کام kaam
دل dil | آنکھ aankh | ہاتھ haath | سر sar | دنیا duniya | زمین zameen | آسمان aasman | سورج suraj | چاند chaand | ستارہ sitara | پھول phool | درخت darakht
بات baat | نام naam | خط khat | علم ilm | استاد ustad | سبق sabaq | کاغذ kaghaz | دوست dost | لوگ log | آدمی aadmi | عورت aurat | خبر khabar | روپے rupe
ماں maan | باپ baap | والد walid | والدہ walida | بھائی bhai | بہن behan | بیٹا beta | بیٹی beti | دادا dada | دادی dadi | نانا nana | نانی nani
چچا chacha | چچی chachi | ماموں mamoon | خالہ khala | پھوپھی phuphi | شوہر shohar | بیوی biwi | بچہ bacha | بچے bachay | لڑکا larka | لڑکی larki | خاندان khandan
خوشی khushi | غم gham | محبت mohabbat | پیار pyar | غصہ ghussa | ڈر dar | امید umeed | خوش khush | اداس udaas | شکریہ shukriya | اچھا acha | برا bura
بہت bohat | زیادہ zyada | کم kam | بڑا bara | چھوٹا chhota | نیا naya | پرانا purana | خوبصورت khubsurat | سچ sach | جھوٹ jhoot | یاد yaad | دکھ dukh
السلام علیکم Assalam-o-Alaikum | وعلیکم السلام Walaikum Assalam | ان شاء اللہ Insha Allah | ماشاءاللہ Mashallah | الحمدللہ Alhamdulillah | سبحان اللہ Subhan Allah | اللہ اکبر Allahu Akbar | جزاک اللہ Jazak Allah | بسم اللہ Bismillah | استغفراللہ Astaghfirullah | خدا حافظ Khuda Hafiz | اللہ حافظ Allah Hafiz
احمد Ahmad | علی Ali | حسن Hasan | حسین Hussain | عمر Umar | عثمان Usman | بلال Bilal | حمزہ Hamza | عمران Imran | فیصل Faisal | طارق Tariq | ابراہیم Ibrahim
فاطمہ Fatima | عائشہ Ayesha | زینب Zainab | مریم Maryam | خدیجہ Khadija | صبا Saba | سارہ Sara | نادیہ Nadia | رابعہ Rabia | آمنہ Amna | ثنا Sana | حنا Hina
خان Khan | چوہدری Chaudhry | قریشی Qureshi | صدیقی Siddiqui | شیخ Sheikh | رضوی Rizvi | جعفری Jafri | بٹ Butt | مرزا Mirza | راجپوت Rajput | اعوان Awan | ہاشمی Hashmi
`;

// Roman spellings people type for the commonest words, beside the table's own.
const extraRomanSpellingRows: [string, string][] = [
  ["ہے", "hy he hai"],
  ["ہیں", "hen hain"],
  ["میں", "main mai men me"],
  ["کے", "ke"], ["کی", "ki"], ["کا", "ka"], ["کو", "ko"], ["سے", "se"], ["نے", "ne"],
  ["اور", "or aur"],
  ["بھی", "bhi"],
  ["یہ", "ye yeh yah"],
  ["وہ", "wo woh vo"],
  ["کیا", "kia kya"],
  ["کیوں", "kyun kyon"],
  ["نہیں", "nahi nahin nai nhi"],
  ["ہاں", "haan han"],
  ["بہت", "bohat bahut bht"],
  ["اچھا", "acha accha achha"],
  ["شکریہ", "shukria shukriya"],
  ["میرا", "mera"], ["میری", "meri"], ["میرے", "mere"],
  ["آپ", "aap ap"],
  ["تم", "tum"], ["ہم", "hum ham"],
  ["تھا", "tha"], ["تھی", "thi"],
  ["تھے", "the thay"],
  ["محمد", "muhammad mohammad mohammed"],
  ["پاکستان", "pakistan"], ["اردو", "urdu"], ["اللہ", "allah"],
  ["ان شاء اللہ", "inshallah"], ["ماشاءاللہ", "mashallah"],
  ["زندہ باد", "zindabad"], ["زندہ", "zinda"],
  ["آئے", "aye aaye"],
  ["گئے", "gaye gayay"],
  ["ہوئے", "hue huay"],
  ["لڑکے", "larkay ladkay ladke larke"],
  ["حکومت", "hukumat hakumat"],
  ["سورج", "suraj"], ["پھول", "phul"], ["بھول", "bhul"], ["دھوپ", "dhup"], ["خوب", "khub"],
  ["جھوٹ", "jhut"], ["جھوٹا", "jhuta"], ["خود", "khud"],
  ["سوتی", "soti sotee"],
  ["اماں", "amma"], ["غصہ", "gussa"], ["غصے", "gusse"],
];

export const extraRomanSpellings: ReadonlyMap<string, string> = new Map(
  extraRomanSpellingRows.flatMap(([urdu, keys]) => keys.split(" ").map((key) => [key, urdu] as [string, string])),
);

const romanWord = /^[A-Za-z][A-Za-z'-]*$/;

/** One entry: the Urdu before, the last one or two Latin words after; null when it does not fit. */
export function parseWordEntry(entry: string): { urdu: string; roman: string } | null {
  const words = entry.trim().split(/\s+/).filter(Boolean);
  let romanCount = 0;
  while (romanCount < 2 && romanCount < words.length && romanWord.test(words[words.length - 1 - romanCount])) romanCount++;
  if (romanCount === 0 || romanCount === words.length) return null;
  return { urdu: words.slice(0, -romanCount).join(" "), roman: words.slice(-romanCount).join(" ") };
}

export const romanWordEntries = romanWordTable
  .split(/\||\n/)
  .map(parseWordEntry)
  .filter((entry): entry is { urdu: string; roman: string } => entry !== null);

function firstWins(pairs: [string, string][]): Map<string, string> {
  const map = new Map<string, string>();
  for (const [key, value] of pairs) if (!map.has(key)) map.set(key, value);
  return map;
}

export const normalizeUrduPhrase = (phrase: string) => phrase.split(" ").map(normalizeUrduWord).join(" ");

export const urduToRomanWords = firstWins(romanWordEntries.map(({ urdu, roman }) => [urdu, roman]));
export const urduToRomanNormalized = firstWins(romanWordEntries.map(({ urdu, roman }) => [normalizeUrduPhrase(urdu), roman]));
export const romanToUrduWords = firstWins([
  ...romanWordEntries.map(({ urdu, roman }) => [roman.toLowerCase(), urdu] as [string, string]),
  ...extraRomanSpellings,
]);

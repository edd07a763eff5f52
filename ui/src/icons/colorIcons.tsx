// The colour icons of the menus and toolbar: small drawings on a 24-unit grid from one palette.
// Inside a disabled button or menu row the style sheet draws them grey and faded.
import type { ReactNode } from "react";
import type { IconProps } from "./outline";

export const ink = "#3c3c3c";
export const blue = "#2f6fd6";
export const blueDeep = "#1d4e9e";
export const blueLight = "#9cc2f5";
export const yellow = "#f6c445";
export const yellowDeep = "#c9921a";
export const red = "#d9342b";
export const redDeep = "#a3221b";
export const green = "#2e9d4f";
export const greenDeep = "#1f7a3a";
export const white = "#ffffff";
export const outline = "#7d8794";

export function colorIcon(drawing: ReactNode, options: { mirrored?: boolean } = {}) {
  return function ColorIcon({ size = 16 }: IconProps) {
    return (
      <svg className="color-icon" width={size} height={size} viewBox="0 0 24 24" aria-hidden="true" focusable="false">
        <g
          strokeLinecap="round"
          strokeLinejoin="round"
          transform={options.mirrored ? "matrix(-1 0 0 1 24 0)" : undefined}
        >
          {drawing}
        </g>
      </svg>
    );
  };
}

/** A sheet of paper with its top-right corner folded. */
export const documentSheet = (
  <>
    <path d="M5 2.5h9.5l4.5 4.5v14.5H5z" fill={white} stroke={outline} strokeWidth="1.2" />
    <path d="M14.5 2.5V7H19" fill="none" stroke={outline} strokeWidth="1.2" />
  </>
);

const textLines = (lines: number, x1 = 8, x2 = 16, top = 10, gap = 3, colour = outline) => (
  <>
    {Array.from({ length: lines }, (_, i) => (
      <line key={i} x1={x1} x2={x2} y1={top + i * gap} y2={top + i * gap} stroke={colour} strokeWidth="1.3" />
    ))}
  </>
);

const magnifier = (sign?: "+" | "-") => (
  <>
    <circle cx="10" cy="10" r="6.5" fill={blueLight} fillOpacity="0.45" stroke={ink} strokeWidth="1.8" />
    <path d="m15 15 6 6" stroke={ink} strokeWidth="2.6" />
    {sign && <path d="M7 10h6" stroke={blueDeep} strokeWidth="1.8" />}
    {sign === "+" && <path d="M10 7v6" stroke={blueDeep} strokeWidth="1.8" />}
  </>
);

const curvedArrow = (colour: string) => (
  <>
    <path d="M8 9h8a5 5 0 0 1 0 10h-6" fill="none" stroke={colour} strokeWidth="2.4" />
    <path d="M11 4.5 6 9l5 4.5" fill="none" stroke={colour} strokeWidth="2.4" />
  </>
);

const turnArrow = (
  <>
    <path d="M19 12a7 7 0 1 1-2.6-5.4" fill="none" stroke={blue} strokeWidth="2.2" />
    <path d="M17.5 2.5v4.5H13" fill="none" stroke={blue} strokeWidth="2.2" />
  </>
);

export const NewDocumentIcon = colorIcon(
  <>
    {documentSheet}
    <path d="M16 14v7M12.5 17.5h7" stroke={green} strokeWidth="2.2" />
  </>,
);
export const ActualSizeIcon = colorIcon(
  <>
    <rect x="3" y="4" width="18" height="16" rx="1.5" fill={white} stroke={outline} strokeWidth="1.2" />
    <text x="12" y="15.5" textAnchor="middle" fontSize="8" fontWeight="700" fill={blueDeep} fontFamily="sans-serif">1:1</text>
  </>,
);
export const FolderOpenIcon = colorIcon(
  <>
    <path d="M2.5 6.5v12h16l3-8H7l-3 8" fill={yellow} stroke={yellowDeep} strokeWidth="1.2" />
    <path d="M2.5 18.5V5h6l2 2H17v3.5" fill={yellow} stroke={yellowDeep} strokeWidth="1.2" />
  </>,
);
export const SaveIcon = colorIcon(
  <>
    <path d="M3.5 3.5h14l3 3v14h-17z" fill={blue} stroke={blueDeep} strokeWidth="1.2" />
    <rect x="7" y="3.5" width="9" height="6" fill={white} stroke={blueDeep} strokeWidth="0.8" />
    <rect x="6.5" y="13" width="11" height="7.5" fill={blueLight} />
    <rect x="13" y="4.8" width="2" height="3.4" fill={ink} />
  </>,
);
export const SaveAsIcon = colorIcon(
  <>
    <path d="M3.5 3.5h14l3 3v7" fill={blue} stroke={blueDeep} strokeWidth="1.2" />
    <path d="M3.5 3.5v17h8" fill="none" stroke={blueDeep} strokeWidth="1.2" />
    <rect x="7" y="3.5" width="9" height="6" fill={white} stroke={blueDeep} strokeWidth="0.8" />
    <path d="m14 21 1-3.5 5.5-5.5 2.5 2.5-5.5 5.5z" fill={yellow} stroke={yellowDeep} strokeWidth="1" />
  </>,
);
export const PrintIcon = colorIcon(
  <>
    <rect x="6.5" y="3" width="11" height="6" fill={white} stroke={outline} strokeWidth="1.2" />
    <rect x="2.5" y="9" width="19" height="8.5" rx="1.5" fill="#8e98a6" stroke={ink} strokeWidth="1.2" />
    <rect x="6.5" y="14" width="11" height="7" fill={white} stroke={outline} strokeWidth="1.2" />
    <circle cx="18.5" cy="11.5" r="1" fill={green} />
  </>,
);
export const PdfIcon = colorIcon(
  <>
    {documentSheet}
    <rect x="3" y="12" width="13" height="7" rx="1" fill={red} />
    <text x="9.5" y="17.6" textAnchor="middle" fontSize="5.5" fontWeight="700" fill={white} fontFamily="sans-serif">PDF</text>
  </>,
);
export const ImportIcon = colorIcon(
  <>
    {documentSheet}
    <path d="M1.5 14.5h9M7 10.5l4 4-4 4" fill="none" stroke={green} strokeWidth="2.2" />
  </>,
);
export const ExportIcon = colorIcon(
  <>
    {documentSheet}
    <path d="M12 14.5h10M18 10.5l4 4-4 4" fill="none" stroke={blue} strokeWidth="2.2" />
  </>,
);
export const DownloadIcon = colorIcon(
  <>
    <path d="M12 3v12M7 10.5l5 5 5-5" fill="none" stroke={blue} strokeWidth="2.4" />
    <path d="M4 16v4.5h16V16" fill="none" stroke={ink} strokeWidth="1.8" />
  </>,
);
export const RecentFilesIcon = colorIcon(
  <>
    {documentSheet}
    <circle cx="15.5" cy="16" r="5.5" fill={white} stroke={blue} strokeWidth="1.6" />
    <path d="M15.5 13v3l2 1.5" fill="none" stroke={blueDeep} strokeWidth="1.5" />
  </>,
);
export const PageSetupIcon = colorIcon(
  <>
    {documentSheet}
    <rect x="7.5" y="9" width="9" height="10" fill="none" stroke={blue} strokeWidth="1" strokeDasharray="1.5 1.2" />
  </>,
);
export const ExitIcon = colorIcon(
  <>
    <path d="M13 3.5H5v17h8" fill="none" stroke={outline} strokeWidth="1.6" />
    <path d="M10 12h11M17 8l4 4-4 4" fill="none" stroke={red} strokeWidth="2.2" />
  </>,
);
export const CloseDocumentIcon = colorIcon(
  <>
    {documentSheet}
    <path d="m14 14 6 6m0-6-6 6" stroke={red} strokeWidth="2.2" />
  </>,
);
export const UndoIcon = colorIcon(curvedArrow(blue));
export const RedoIcon = colorIcon(curvedArrow(blue), { mirrored: true });
export const CutIcon = colorIcon(
  <>
    <circle cx="7" cy="18" r="3" fill="none" stroke={red} strokeWidth="1.8" />
    <circle cx="17" cy="18" r="3" fill="none" stroke={red} strokeWidth="1.8" />
    <path d="M9 16 17 3M15 16 7 3" stroke={ink} strokeWidth="1.6" />
  </>,
);
export const CopyIcon = colorIcon(
  <>
    <rect x="3.5" y="3" width="11" height="13" fill={white} stroke={outline} strokeWidth="1.2" />
    <rect x="9.5" y="8" width="11" height="13" fill={blueLight} stroke={blueDeep} strokeWidth="1.2" />
  </>,
);
export const PasteIcon = colorIcon(
  <>
    <rect x="3.5" y="4" width="13" height="17" rx="1.5" fill={yellowDeep} stroke={ink} strokeWidth="1" />
    <rect x="7" y="2.5" width="6" height="3.5" rx="1" fill={outline} />
    <rect x="10" y="9" width="10.5" height="12.5" fill={white} stroke={outline} strokeWidth="1.2" />
    {textLines(3, 12.5, 18, 12.5)}
  </>,
);
export const DeleteIcon = colorIcon(<path d="m5 5 14 14m0-14L5 19" stroke={red} strokeWidth="3" />);
export const CopyAllIcon = colorIcon(
  <>
    <rect x="2.5" y="2.5" width="10" height="12" fill={white} stroke={outline} strokeWidth="1.2" />
    <rect x="6" y="5.5" width="10" height="12" fill={white} stroke={outline} strokeWidth="1.2" />
    <rect x="10.5" y="9" width="11" height="13" fill={blueLight} stroke={blueDeep} strokeWidth="1.2" />
    {textLines(3, 13, 19, 12.5, 3, blueDeep)}
  </>,
);
export const TextEffectsIcon = colorIcon(
  <>
    <text x="10" y="19" textAnchor="middle" fontSize="17" fontWeight="800" fill={blueLight} stroke={blueDeep} strokeWidth="1" fontFamily="Georgia, serif">A</text>
    <path d="M19 3v5M16.5 5.5h5" stroke={yellowDeep} strokeWidth="1.6" />
  </>,
);
export const SelectAllIcon = colorIcon(
  <>
    <rect x="3" y="3" width="18" height="18" fill={blueLight} fillOpacity="0.4" stroke={blue} strokeWidth="1.4" strokeDasharray="2.5 1.8" />
    {textLines(3, 7, 17, 8.5, 3.5, blueDeep)}
  </>,
);
export const FindIcon = colorIcon(magnifier());
export const ZoomInIcon = colorIcon(magnifier("+"));
export const ZoomOutIcon = colorIcon(magnifier("-"));
export const ReplaceIcon = colorIcon(
  <>
    <path d="M4 9a7 7 0 0 1 13-3" fill="none" stroke={blue} strokeWidth="2" />
    <path d="M18 2.5V7h-4.5" fill="none" stroke={blue} strokeWidth="2" />
    <path d="M20 15a7 7 0 0 1-13 3" fill="none" stroke={green} strokeWidth="2" />
    <path d="M6 21.5V17h4.5" fill="none" stroke={green} strokeWidth="2" />
  </>,
);
export const FitPageIcon = colorIcon(
  <>
    <rect x="7" y="5" width="10" height="14" fill={white} stroke={outline} strokeWidth="1.2" />
    <path d="M2.5 7V2.5H7M17 2.5h4.5V7M21.5 17v4.5H17M7 21.5H2.5V17" fill="none" stroke={blue} strokeWidth="1.8" />
  </>,
);
export const PageWidthIcon = colorIcon(
  <>
    <rect x="5" y="4" width="14" height="16" fill={white} stroke={outline} strokeWidth="1.2" />
    <path d="M2 12h20M5 9l-3 3 3 3M19 9l3 3-3 3" fill="none" stroke={blue} strokeWidth="1.8" />
  </>,
);
export const PreviewIcon = colorIcon(
  <>
    {documentSheet}
    <path d="M2 16s3-4.5 7.5-4.5S17 16 17 16s-3 4.5-7.5 4.5S2 16 2 16z" fill={white} stroke={blueDeep} strokeWidth="1.4" />
    <circle cx="9.5" cy="16" r="2" fill={blue} />
  </>,
);
export const LayoutControlsIcon = colorIcon(
  <>
    <rect x="3" y="3" width="18" height="18" rx="1.5" fill={white} stroke={outline} strokeWidth="1.2" />
    <path d="M6 8h12M6 16h12" stroke={outline} strokeWidth="1.4" />
    <circle cx="10" cy="8" r="2.2" fill={blue} />
    <circle cx="15" cy="16" r="2.2" fill={green} />
  </>,
);
export const PhoneticIcon = colorIcon(
  <>
    <rect x="2" y="6" width="20" height="13" rx="2" fill={white} stroke={ink} strokeWidth="1.3" />
    <text x="8" y="16" textAnchor="middle" fontSize="8" fontWeight="700" fill={blueDeep} fontFamily="sans-serif">a</text>
    <path d="M12 12.5h3M13.5 11l1.5 1.5-1.5 1.5" fill="none" stroke={outline} strokeWidth="1" />
    <text x="18.5" y="16" textAnchor="middle" fontSize="8" fontWeight="700" fill={greenDeep} fontFamily="serif">ا</text>
  </>,
);
export const TextFrameIcon = colorIcon(
  <>
    <rect x="3" y="4" width="18" height="16" fill={white} stroke={blue} strokeWidth="1.4" />
    <path d="M8 8h8M12 8v9" stroke={ink} strokeWidth="1.8" />
  </>,
);
export const PictureIcon = colorIcon(
  <>
    <rect x="2.5" y="4" width="19" height="16" rx="1.5" fill={blueLight} stroke={blueDeep} strokeWidth="1.2" />
    <circle cx="16.5" cy="8.5" r="2" fill={yellow} />
    <path d="m3 19 6-7 4 4.5 2.5-2.5L21 19z" fill={green} />
  </>,
);
export const ShapeIcon = colorIcon(
  <>
    <rect x="2.5" y="9" width="11" height="11" fill={blueLight} stroke={blueDeep} strokeWidth="1.2" />
    <circle cx="15.5" cy="8.5" r="6" fill={yellow} fillOpacity="0.85" stroke={yellowDeep} strokeWidth="1.2" />
  </>,
);
export const TableIcon = colorIcon(
  <>
    <rect x="3" y="4" width="18" height="16" fill={white} stroke={ink} strokeWidth="1.2" />
    <rect x="3" y="4" width="18" height="4.5" fill={blue} />
    <path d="M3 12.5h18M3 16.5h18M9 4v16M15 4v16" stroke={outline} strokeWidth="1" />
  </>,
);
export const SymbolsIcon = colorIcon(
  <text x="12" y="19" textAnchor="middle" fontSize="18" fontWeight="700" fill={blueDeep} fontFamily="serif">Ω</text>,
);
export const AerabIcon = colorIcon(
  <>
    <text x="12" y="21" textAnchor="middle" fontSize="16" fill={ink} fontFamily="serif">ب</text>
    <path d="M8 5.5 15 3" stroke={red} strokeWidth="1.8" />
  </>,
);
export const RemoveKashidaIcon = colorIcon(
  <>
    <path d="M3 15h18" stroke={ink} strokeWidth="2.2" />
    <path d="m8 7 8 8m0-8-8 8" stroke={red} strokeWidth="1.8" />
  </>,
);
export const JustifyAllIcon = colorIcon(
  <>
    {[5.25, 9.75, 14.25, 18.75].map((y) => (
      <line key={y} x1="3" x2="21" y1={y} y2={y} stroke={y > 18 ? blue : ink} strokeWidth="2.2" />
    ))}
  </>,
);
export const BulletsIcon = colorIcon(
  <>
    {[6, 12, 18].map((y) => (
      <g key={y}>
        <circle cx="4.5" cy={y} r="1.8" fill={blue} />
        <line x1="9" x2="21" y1={y} y2={y} stroke={ink} strokeWidth="1.8" />
      </g>
    ))}
  </>,
);
export const NumberingIcon = colorIcon(
  <>
    {[6, 12, 18].map((y, i) => (
      <g key={y}>
        <text x="4.5" y={y + 2.5} textAnchor="middle" fontSize="7" fontWeight="700" fill={blueDeep} fontFamily="sans-serif">{i + 1}</text>
        <line x1="9" x2="21" y1={y} y2={y} stroke={ink} strokeWidth="1.8" />
      </g>
    ))}
  </>,
);
const indentArrow = (toRight: boolean) => (
  <>
    {[4, 20].map((y) => (
      <line key={y} x1="3" x2="21" y1={y} y2={y} stroke={ink} strokeWidth="1.8" />
    ))}
    {[9.5, 14.5].map((y) => (
      <line key={y} x1="11" x2="21" y1={y} y2={y} stroke={ink} strokeWidth="1.8" />
    ))}
    <path d={toRight ? "M3 9l4 3-4 3z" : "M8 9l-4 3 4 3z"} fill={blue} />
  </>
);
export const IndentIcon = colorIcon(indentArrow(true));
export const OutdentIcon = colorIcon(indentArrow(false));
export const ParagraphSpacingIcon = colorIcon(
  <>
    <path d="M9 8h12M9 12h12M9 16h12" stroke={ink} strokeWidth="1.8" />
    <path d="M4 3v18M2 5.5 4 3l2 2.5M2 18.5 4 21l2-2.5" fill="none" stroke={blue} strokeWidth="1.6" />
  </>,
);
export const ClearFormattingIcon = colorIcon(
  <>
    <path d="M5 5h12M11 5 8 19" stroke={ink} strokeWidth="2" />
    <path d="m14 14 6 6m0-6-6 6" stroke={red} strokeWidth="2" />
  </>,
);
export const KeyboardIcon = colorIcon(
  <>
    <rect x="1.5" y="5.5" width="21" height="13" rx="2" fill={white} stroke={ink} strokeWidth="1.3" />
    {[4.5, 8, 11.5, 15, 18.5].map((x) => (
      <rect key={x} x={x} y="8.5" width="2.2" height="2.2" fill={outline} />
    ))}
    {[6, 9.5, 13, 16.5].map((x) => (
      <rect key={x} x={x} y="11.8" width="2.2" height="2.2" fill={outline} />
    ))}
    <rect x="7" y="15" width="10" height="1.8" fill={blue} />
  </>,
);
export const LinkIcon = colorIcon(
  <>
    <path d="M10 14a4 4 0 0 0 5.7 0l4-4a4 4 0 0 0-5.7-5.7l-1.5 1.5" fill="none" stroke={blue} strokeWidth="2" />
    <path d="M14 10a4 4 0 0 0-5.7 0l-4 4a4 4 0 0 0 5.7 5.7l1.5-1.5" fill="none" stroke={blueDeep} strokeWidth="2" />
  </>,
);
export const AboutIcon = colorIcon(
  <>
    <circle cx="12" cy="12" r="9.5" fill={blue} />
    <circle cx="12" cy="7.5" r="1.5" fill={white} />
    <path d="M12 11v6.5" stroke={white} strokeWidth="2.4" />
  </>,
);
export const FontsIcon = colorIcon(
  <>
    <text x="8" y="18" textAnchor="middle" fontSize="15" fontWeight="700" fill={ink} fontFamily="Georgia, serif">A</text>
    <text x="17.5" y="19" textAnchor="middle" fontSize="12" fill={blueDeep} fontFamily="serif">ع</text>
  </>,
);
export const SpellCheckIcon = colorIcon(
  <>
    <text x="9" y="12" textAnchor="middle" fontSize="9" fontWeight="700" fill={ink} fontFamily="sans-serif">abc</text>
    <path d="m7 17 4 4 9-9" fill="none" stroke={green} strokeWidth="2.4" />
  </>,
);
export const ReverseCharactersIcon = colorIcon(
  <>
    <text x="12" y="11" textAnchor="middle" fontSize="9" fontWeight="700" fill={ink} fontFamily="sans-serif">ab</text>
    <path d="M4 17h16M7 14l-3 3 3 3M17 14l3 3-3 3" fill="none" stroke={blue} strokeWidth="1.6" />
  </>,
);
export const ReverseWordsIcon = colorIcon(
  <>
    <rect x="3" y="5" width="7" height="4" rx="1" fill={blueLight} stroke={blueDeep} strokeWidth="1" />
    <rect x="14" y="5" width="7" height="4" rx="1" fill={yellow} stroke={yellowDeep} strokeWidth="1" />
    <path d="M6.5 11c0 5 11 5 11 0M15 12.5l2.5-1.5 1.5 2.5" fill="none" stroke={ink} strokeWidth="1.4" />
    <path d="M17.5 21c0-5-11-5-11 0" fill="none" stroke={outline} strokeWidth="1.4" strokeDasharray="1.5 1.5" />
  </>,
);
export const TransliterateIcon = colorIcon(
  <>
    <text x="6.5" y="11" textAnchor="middle" fontSize="10" fontWeight="700" fill={blueDeep} fontFamily="sans-serif">A</text>
    <text x="17.5" y="21" textAnchor="middle" fontSize="12" fill={greenDeep} fontFamily="serif">ا</text>
    <path d="M10 7.5h4a3 3 0 0 1 3 3V13M15 11l2 2.5 2-2.5" fill="none" stroke={ink} strokeWidth="1.4" />
  </>,
);
export const SendWordsIcon = colorIcon(
  <>
    <path d="M2.5 11 21 3l-6 18-3.5-7.5z" fill={blueLight} stroke={blueDeep} strokeWidth="1.3" />
    <path d="M11.5 13.5 21 3" stroke={blueDeep} strokeWidth="1.3" />
  </>,
);
export const UpdateIcon = colorIcon(
  <>
    {turnArrow}
    <path d="M12 8.5v4l2.5 1.5" fill="none" stroke={greenDeep} strokeWidth="1.6" />
  </>,
);
const sizeIcon = (bigger: boolean) => (
  <>
    <text x="9" y="19" textAnchor="middle" fontSize={bigger ? 17 : 12} fontWeight="700" fill={ink} fontFamily="Georgia, serif">A</text>
    <path d={bigger ? "M16.5 9 19.5 5l3 4" : "M16.5 5l3 4 3-4"} fill="none" stroke={bigger ? green : red} strokeWidth="1.8" />
  </>
);
export const FontBiggerIcon = colorIcon(sizeIcon(true));
export const FontSmallerIcon = colorIcon(sizeIcon(false));
const rotateDrawing = (
  <>
    <rect x="5" y="10" width="9" height="11" fill={blueLight} stroke={blueDeep} strokeWidth="1.2" />
    <path d="M8 6a8 8 0 0 1 11 5" fill="none" stroke={blue} strokeWidth="2" />
    <path d="m21 8-1.8 3.6L15.5 10" fill="none" stroke={blue} strokeWidth="2" />
  </>
);
export const RotateRightIcon = colorIcon(rotateDrawing);
export const RotateLeftIcon = colorIcon(rotateDrawing, { mirrored: true });
export const TextDirectionIcon = colorIcon(
  <>
    <path d="M9 3h9M14 3v12M10.5 3v12" stroke={ink} strokeWidth="1.6" />
    <path d="M9 3a3.5 3.5 0 0 0 0 7h1.5" fill={ink} />
    <path d="M3 19.5h18M6 16.5l-3 3 3 3M18 16.5l3 3-3 3" fill="none" stroke={blue} strokeWidth="1.6" />
  </>,
);
export const LineSpacingIcon = colorIcon(
  <>
    <path d="M10 6h11M10 12h11M10 18h11" stroke={ink} strokeWidth="1.8" />
    <path d="M5 3v18M2.5 5.5 5 3l2.5 2.5M2.5 18.5 5 21l2.5-2.5" fill="none" stroke={blue} strokeWidth="1.6" />
  </>,
);
export const LetterSpacingIcon = colorIcon(
  <>
    <text x="7" y="13" textAnchor="middle" fontSize="11" fontWeight="700" fill={ink} fontFamily="sans-serif">A</text>
    <text x="17" y="13" textAnchor="middle" fontSize="11" fontWeight="700" fill={ink} fontFamily="sans-serif">V</text>
    <path d="M3 19h18M6 16.5 3 19l3 2.5M18 16.5l3 2.5-3 2.5" fill="none" stroke={blue} strokeWidth="1.6" />
  </>,
);
export const HelpTopicsIcon = colorIcon(
  <>
    <path d="M3 4.5h7a2 2 0 0 1 2 2V21a2 2 0 0 0-2-2H3z" fill={blueLight} stroke={blueDeep} strokeWidth="1.2" />
    <path d="M21 4.5h-7a2 2 0 0 0-2 2V21a2 2 0 0 1 2-2h7z" fill={white} stroke={blueDeep} strokeWidth="1.2" />
  </>,
);
export const TourIcon = colorIcon(
  <>
    <circle cx="12" cy="12" r="9.5" fill={white} stroke={ink} strokeWidth="1.3" />
    <path d="m15.5 8.5-2 5-5 2 2-5z" fill={red} stroke={redDeep} strokeWidth="0.8" />
  </>,
);
export const VideoChannelIcon = colorIcon(
  <>
    <rect x="2" y="5" width="20" height="14" rx="4" fill={red} />
    <path d="m10 9 5.5 3-5.5 3z" fill={white} />
  </>,
);
export const FeedbackIcon = colorIcon(
  <>
    <path d="M3 4.5h18v11H10l-5 4v-4H3z" fill={yellow} stroke={yellowDeep} strokeWidth="1.2" />
    <path d="M7 8.5h10M7 11.5h7" stroke={ink} strokeWidth="1.3" />
  </>,
);

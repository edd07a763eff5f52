// Outline icons from the icon library, each drawn at a given pixel size.
import {
  CheckIcon as HeroCheck,
  ChevronDownIcon as HeroChevronDown,
  MinusIcon as HeroMinus,
  PaperAirplaneIcon,
  PlusIcon as HeroPlus,
  SparklesIcon as HeroSparkles,
  XMarkIcon,
} from "@heroicons/react/24/outline";
import type { ComponentType, SVGProps } from "react";

export interface IconProps {
  size?: number;
}

type HeroIcon = ComponentType<SVGProps<SVGSVGElement>>;

export function sizedIcon(Icon: HeroIcon, defaultSize = 18) {
  return function SizedIcon({ size = defaultSize }: IconProps) {
    return <Icon width={size} height={size} aria-hidden="true" focusable="false" strokeWidth={1.6} />;
  };
}

export const MinusIcon = sizedIcon(HeroMinus);
export const PlusIcon = sizedIcon(HeroPlus);
export const SparklesIcon = sizedIcon(HeroSparkles);
export const SendIcon = sizedIcon(PaperAirplaneIcon);
export const ChevronDownIcon = sizedIcon(HeroChevronDown);
export const CheckIcon = sizedIcon(HeroCheck);
export const CloseIcon = sizedIcon(XMarkIcon);

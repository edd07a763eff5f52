// A native select whose options are grouped under headings, in order of first appearance.
import { ChevronDownIcon } from "../icons/outline";

export interface SelectOption {
  value: string;
  label: string;
  group?: string;
}

export interface GroupedSelectProps {
  value: string;
  onChange(value: string): void;
  options: readonly SelectOption[];
  className?: string;
  disabled?: boolean;
  ariaLabel?: string;
}

export function GroupedSelect({ value, onChange, options, className, disabled, ariaLabel }: GroupedSelectProps) {
  const groups: string[] = [];
  for (const option of options) if (option.group && !groups.includes(option.group)) groups.push(option.group);
  const render = (option: SelectOption) => (
    <option key={option.value} value={option.value}>
      {option.label}
    </option>
  );
  return (
    <span className={`grouped-select ${className ?? ""}`}>
      <select value={value} onChange={(event) => onChange(event.target.value)} disabled={disabled} aria-label={ariaLabel}>
        {options.filter((option) => !option.group).map(render)}
        {groups.map((group) => (
          <optgroup key={group} label={group}>
            {options.filter((option) => option.group === group).map(render)}
          </optgroup>
        ))}
      </select>
      <span className="grouped-select-chevron">
        <ChevronDownIcon size={12} />
      </span>
    </span>
  );
}

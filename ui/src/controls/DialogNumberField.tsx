// One labelled number field of a dialog's form grid: label, field, and its unit after it.
interface DialogNumberFieldProps {
  id: string;
  label: string;
  tip: string;
  min: number;
  max: number;
  unit?: string;
  value: string;
  onChange: (text: string) => void;
}

export function DialogNumberField({ id, label, tip, min, max, unit, value, onChange }: DialogNumberFieldProps) {
  return (
    <>
      <label htmlFor={id}>{label}</label>
      <span className="flex items-center gap-2">
        <input
          id={id}
          data-testid={id}
          type="number"
          className="rounded border border-neutral-300 px-2 py-1"
          step={1}
          min={min}
          max={max}
          title={tip}
          value={value}
          onChange={(event) => onChange(event.target.value)}
        />
        {unit && <span>{unit}</span>}
      </span>
    </>
  );
}

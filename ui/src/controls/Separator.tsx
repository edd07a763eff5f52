// A thin dividing line in the chrome colour of lines.
import * as RadixSeparator from "@radix-ui/react-separator";

export function Separator({ orientation = "horizontal", decorative = true }: { orientation?: "horizontal" | "vertical"; decorative?: boolean }) {
  return <RadixSeparator.Root className="app-separator" orientation={orientation} decorative={decorative} />;
}

// Placeholder entry for the Today screen; replaced by the screen itself.
import { mountScreen } from '../../frame/Frame';

mountScreen(<main />);
